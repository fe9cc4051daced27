// "Label/...": controls that show a text, plain or rich. A label has a frame
// (Frame.h). Widget rules: Control.h.
#ifndef TRVX_HOST_API_LABEL_H
#define TRVX_HOST_API_LABEL_H

#include "host/api/Types.h"

#define TRVX_API_LABEL(X)                                                                          \
  /* A new empty label, child of `parent` (null: none); left aligned, vertically */                \
  /* centred, no margin, no frame, plain text, no word wrapping. */                                \
  X(Label, CreateLabel, api_handle, (api_handle parent))                                           \
  /* Where the text sits: API_TEXT_ALIGN_* bits (Types.h), one horizontal and one */               \
  /* vertical, e.g. right and vertically centred = 0x82. */                                        \
  X(Label, SetLabelAlignment, api_bool, (api_handle label, int32_t alignment))                     \
  /* Empty border of `margin` pixels between the frame and the text. */                            \
  X(Label, SetLabelMargin, api_bool, (api_handle label, int32_t margin))                           \
  /* 1: the text is rich text (an HTML subset: at least <b>, <i>, <p>, <br /> and */               \
  /* entities); 0: it is shown literally. */                                                       \
  X(Label, SetLabelRichTextEnabled, api_bool, (api_handle label, api_bool enabled))                \
  /* The label's text. */                                                                          \
  X(Label, SetLabelText, api_bool, (api_handle label, const char16_t* text))                       \
  /* 1: long lines wrap at the label's width; 0: lines break only where the text */                \
  /* says so. */                                                                                   \
  X(Label, SetLabelWordWrappingEnabled, api_bool, (api_handle label, api_bool enabled))

#endif  // TRVX_HOST_API_LABEL_H
