// Points, sizes and rectangles of controls, in device pixels.
#ifndef TRVX_GUI_GEOMETRY_H
#define TRVX_GUI_GEOMETRY_H

namespace px {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// x0, y0 inclusive; x1, y1 exclusive.
struct Rect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A size constraint meaning "no maximum".
inline constexpr int kNoMaximumSize = 2147483647;

}  // namespace px

#endif
