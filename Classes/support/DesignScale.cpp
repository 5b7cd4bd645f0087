/*
 * Defines the one shared scale factor, initially full size.
 */
#include "support/DesignScale.h"

float DesignScale = 1.0f;
