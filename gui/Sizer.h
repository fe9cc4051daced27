// A box layout of the host: controls, nested sizers, fixed spacing and
// stretchable space, one after another in insertion order, top to bottom
// (VerticalSizer) or left to right (HorizontalSizer). Owns its host handle and
// releases it when destroyed; the items stay the caller's. Not copyable.
// Errors: APIFunctionError naming the refused host call.
#ifndef TRVX_GUI_SIZER_H
#define TRVX_GUI_SIZER_H

#include "host/HostAPI.h"

namespace px {

class Control;

class Sizer {
 public:
  // "Sizer/CreateSizer".
  explicit Sizer(bool vertical);
  virtual ~Sizer();
  Sizer(const Sizer&) = delete;
  Sizer& operator=(const Sizer&) = delete;

  // Appends an item with a stretch factor (0: the item keeps its own size).
  void Add(Control& control, int stretch = 0);
  void Add(Sizer& sizer, int stretch = 0);
  void AddStretch(int stretch = 100);
  // Fixed space in device pixels, or in logical pixels scaled by
  // DisplayPixelRatio().
  void AddSpacing(int size);
  void AddScaledSpacing(int size);

  // Margin around all items and spacing between them, in device pixels or
  // in logical pixels scaled by DisplayPixelRatio().
  void SetMargin(int margin);
  void SetScaledMargin(int margin);
  void SetSpacing(int spacing);
  void SetScaledSpacing(int spacing);

  // The display pixel ratio of the control this sizer lays out (of the
  // primary screen while it lays out none).
  double DisplayPixelRatio() const;

  api_handle Handle() const { return handle_; }

 private:
  int Scaled(int logical) const;
  api_handle handle_ = nullptr;
};

class VerticalSizer : public Sizer {
 public:
  VerticalSizer() : Sizer(true) {}
};

class HorizontalSizer : public Sizer {
 public:
  HorizontalSizer() : Sizer(false) {}
};

}  // namespace px

#endif
