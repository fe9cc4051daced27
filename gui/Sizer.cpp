/*
 * Wraps one host box-layout object: the constructor creates it, and each Add or Set call passes
 * the stored handle to the host. The Scaled variants first convert logical pixels through the
 * sizer's current display pixel ratio.
 */
#include "gui/Sizer.h"

#include "gui/Control.h"
#include "gui/Scaling.h"
#include "host/HostCall.h"

namespace px {

Sizer::Sizer(bool vertical)
    : handle_(RequireHandle(API->Sizer.CreateSizer(vertical ? 1 : 0), "CreateSizer")) {}

Sizer::~Sizer() {
  // No release without a handle or while the host interface is unbound.
  if (handle_ != nullptr && API != nullptr) API->Global.DestroyObject(handle_);
}

void Sizer::Add(Control& control, int stretch) {
  // Position -1 appends, so items keep their insertion order; the same holds for the other Add
  // calls.
  TRVX_HOST_CALL(Sizer, InsertSizerControl, handle_, -1, control.Handle(), stretch);
}

void Sizer::Add(Sizer& sizer, int stretch) {
  TRVX_HOST_CALL(Sizer, InsertSizer, handle_, -1, sizer.Handle(), stretch);
}

void Sizer::AddStretch(int stretch) {
  TRVX_HOST_CALL(Sizer, InsertSizerStretch, handle_, -1, stretch);
}

void Sizer::AddSpacing(int size) { TRVX_HOST_CALL(Sizer, InsertSizerSpacing, handle_, -1, size); }

void Sizer::AddScaledSpacing(int size) { AddSpacing(Scaled(size)); }

void Sizer::SetMargin(int margin) { TRVX_HOST_CALL(Sizer, SetSizerMargin, handle_, margin); }

void Sizer::SetScaledMargin(int margin) { SetMargin(Scaled(margin)); }

void Sizer::SetSpacing(int spacing) { TRVX_HOST_CALL(Sizer, SetSizerSpacing, handle_, spacing); }

void Sizer::SetScaledSpacing(int spacing) { SetSpacing(Scaled(spacing)); }

double Sizer::DisplayPixelRatio() const {
  double ratio = 1;
  TRVX_HOST_CALL(Sizer, GetSizerDisplayPixelRatio, handle_, &ratio);
  return ratio;
}

// Asks the host for the ratio on every call: 10 logical pixels at ratio 1.5 give 15.
int Sizer::Scaled(int logical) const { return ScaledPixels(logical, DisplayPixelRatio()); }

}  // namespace px
