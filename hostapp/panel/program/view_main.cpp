// trvxnml-view: pictures of XNML files, started by `trvxnml view`.
#include "hostapp/panel/program/ViewMain.h"

int main(int argc, char** argv) { return hostapp::panel::RunViewMain(argc, argv); }
