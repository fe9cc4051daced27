// The host console as the place where escaped exceptions report themselves
// (Exception::Show): the console is made visible and receives, as critical
// text, "<end><cbr>*** " and the report, then ESC "[39m" and "<end><cbr>".
// When the host interface is not bound, the host has no console, or writing
// fails half way, the report goes to stderr instead.
#ifndef TRVX_HOST_EXCEPTIONREPORT_H
#define TRVX_HOST_EXCEPTIONREPORT_H

namespace px {

// Makes the host console Exception's report target. Called by the host
// binding (APIInterface) when it is made; idempotent. Call while no
// exception is being shown.
void InstallHostExceptionReport();

}  // namespace px

#endif
