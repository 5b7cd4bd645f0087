#pragma once
// The design scale s: 1.0, or 0.5 on screens narrower than 800 pixels. Set once at launch; every
// design coordinate, radius and speed read from the data files is multiplied by it.

extern float DesignScale;
