#ifndef WEB_PICTURE_H
#define WEB_PICTURE_H

#include <cstddef>

#include "layout.h"

// The circles' names, in the order of the picture's texts.
extern const char* const circlenames[5];

// The SVG picture of the circles of l in a square frame that they fill,
// each labelled with its text of texts (the three given circles', then the
// outer and the inner Soddy circle's). Gives the length of the markup, or 0
// where it would not fit in size characters. Where marked is given, it
// gets a bit (1 << i, in the order of texts) for each circle too small to
// see at the picture's scale, which a cross marks.
//
// The frame fits the circles, or where held is given, is the one it
// holds: the point of the layout at the frame's middle and the frame's
// units to one unit of the diameters, both in the diameters' units, as the
// svg element's data-view attribute gives them ("x y scale").
struct view {
  double x, y, scale;
};
std::size_t picture(char* buf, std::size_t size, const layout& l,
                    const char* const (&texts)[5], unsigned* marked = nullptr,
                    const view* held = nullptr);

#endif
