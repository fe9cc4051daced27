// What TRVXnml offers beside an image window the panel opens for a target:
// the view of the output file the last Apply Global wrote for that target
// (LastOutputOf, trvxnml/GlobalLaunch.h), while the file is there.
#ifndef TRVX_HOSTAPP_PANEL_PROGRAM_OUTPUTVIEW_H
#define TRVX_HOSTAPP_PANEL_PROGRAM_OUTPUTVIEW_H

namespace hostapp::panel {

// Installs the offer (PanelContext::imageWindowShown). Each time a target's
// image window is shown, the view of its output opens beside it, read
// afresh; an output that cannot be read gets a red line on the console.
void OfferOutputViews();

}  // namespace hostapp::panel

#endif
