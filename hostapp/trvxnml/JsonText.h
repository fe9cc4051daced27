// Strict reading of a JSON text into a document (the instance files' text):
// every refusal is one line with its position, and nothing in the text can
// end the program or exhaust memory. Beyond JSON's own syntax it refuses a
// member name given twice in one object (JSON leaves that undefined), a
// number beyond the range of a double, a NUL byte anywhere (which would
// otherwise end the text early), and nesting deeper than kMaxJsonDepth.
#ifndef TRVX_HOSTAPP_TRVXNML_JSONTEXT_H
#define TRVX_HOSTAPP_TRVXNML_JSONTEXT_H

#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hostapp {

// "parse error at line L, column C: WHAT", the position that of the
// culprit's first byte (one past the end for an unexpected end of text); or
// "field \"NAME\" is given twice".
class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Arrays and objects inside each other; an instance file needs three.
inline constexpr size_t kMaxJsonDepth = 64;

// Throws JsonTextError.
nlohmann::json ParseJsonText(std::string_view text);

}  // namespace hostapp

#endif
