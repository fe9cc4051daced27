// trvxnml-panel: the panel host, started by `trvxnml panel`.
#include "hostapp/panel/program/PanelMain.h"

int main(int argc, char** argv) { return hostapp::panel::RunPanelMain(argc, argv); }
