// trvxnml: the stand-in host's command-line program.
#include <iostream>

#include "hostapp/cli/Trvxnml.h"
#include "hostapp/loader/HostServices.h"
#include "hostapp/services/Resolver.h"

int main(int argc, char** argv) {
  // The host services are installed before RunTrvxnml, so every command runs with them in place.
  hostapp::InstallHostServices(&hostapp::RegisterHostServices);
  return hostapp::RunTrvxnml(argc, argv, std::cout, std::cerr);
}
