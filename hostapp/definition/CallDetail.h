// How the arguments of a definition call read in the record of calls
// (DefinitionCall::detail): texts as UTF-8, "(null)" for a null text, numbers
// in their shortest form.
#ifndef TRVX_HOSTAPP_DEFINITION_CALLDETAIL_H
#define TRVX_HOSTAPP_DEFINITION_CALLDETAIL_H

#include <cstdint>
#include <string>

namespace hostapp {

std::string CallDetail(const char* text);
std::string CallDetail(const char16_t* text);
std::string CallDetail(double value);
std::string CallDetail(int32_t value);
std::string CallDetail(uint32_t value);
std::string CallDetail(uint64_t value);

// Two values separated by a space ("0 3").
template <class A, class B>
std::string CallDetail(A first, B second) {
  return CallDetail(first) + " " + CallDetail(second);
}

}  // namespace hostapp

#endif
