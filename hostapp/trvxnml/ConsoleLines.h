// The TRVXnml process's console lines that this application reads while a
// conversion runs (the process reports no count of its own): the tally, the
// progress count and the interruption cleanup all go by these.
#ifndef TRVX_HOSTAPP_TRVXNML_CONSOLELINES_H
#define TRVX_HOSTAPP_TRVXNML_CONSOLELINES_H

#include <string_view>

namespace hostapp {

// A target begins: kTargetBegins + the target's path, one write.
inline constexpr std::u16string_view kTargetBegins = u"Creating xnml for ";
// Its output file is named: kOutputNamed + path + kOutputNamedEnd.
inline constexpr std::u16string_view kOutputNamed = u"<end><cbr>Writing output file: <raw>";
inline constexpr std::u16string_view kOutputNamedEnd = u"</raw>";
// A write beginning with red: an error line or an exception report.
inline constexpr std::u16string_view kRedText = u"\x1b[31m";
// The error line of a target whose header has no TRVISREF keyword at all
// (the flag is read first, and any value of it is accepted): the image is
// not one the TRV script wrote.
inline constexpr std::u16string_view kNoReferenceFlag =
    u"**ERROR** TRVXnml failed to read TRVISREF from FITSHeader.";

}  // namespace hostapp

#endif
