// stb_vorbis's implementation, in a file of its own: its short macro names stay out of the rest.
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"
