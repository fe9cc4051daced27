// trvxnml-panel: the panel host, started by `trvxnml panel`.
#include "hostapp/panel/PanelMain.h"

int main(int argc, char** argv) { return hostapp::panel::RunPanelMain(argc, argv); }
