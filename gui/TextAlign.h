// Alignment of text in labels and tree box cells: one horizontal and one
// vertical value may be combined (Right | VertCenter = 0x82).
#ifndef TRVX_GUI_TEXTALIGN_H
#define TRVX_GUI_TEXTALIGN_H

#include "host/HostAPI.h"

namespace px::TextAlign {

enum : int {
  Left = API_TEXT_ALIGN_LEFT,
  Right = API_TEXT_ALIGN_RIGHT,
  HorzCenter = API_TEXT_ALIGN_HCENTER,
  Justify = API_TEXT_ALIGN_JUSTIFY,
  Top = API_TEXT_ALIGN_TOP,
  Bottom = API_TEXT_ALIGN_BOTTOM,
  VertCenter = API_TEXT_ALIGN_VCENTER,
  Center = HorzCenter | VertCenter
};

}  // namespace px::TextAlign

#endif
