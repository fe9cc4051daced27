// What `trvxnml inspect` reports about one XNML file: the document's
// header values and, per channel, the geometry and the min/mean/max of its
// scale and zero-offset matrices with the relative scale factor; as text for
// people or as one JSON object per line for scripts.
#ifndef TRVX_HOSTAPP_CLI_XNMLSUMMARY_H
#define TRVX_HOSTAPP_CLI_XNMLSUMMARY_H

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hostapp/xnml/XnmlReader.h"

namespace hostapp {

struct MatrixStats {
  double min = 0;
  double mean = 0;
  double max = 0;
  bool compressed = false;  // stored as LZ4 subblocks
};

struct ChannelSummary {
  uint32_t width = 0;
  uint32_t height = 0;
  MatrixStats scale;
  MatrixStats zeroOffset;
  std::optional<double> relativeScaleFactor;
};

struct XnmlSummary {
  std::string path;  // as the user gave it
  bool valid = true;
  std::string created;
  std::string referenceImage;
  int referenceWidth = 0;
  int referenceHeight = 0;
  std::string targetImage;
  int normalizationScale = 0;
  int version = 0;
  std::vector<ChannelSummary> channels;
};

// REQUIRES: `doc` as ReadXnmlFile returns it (matrices of equal channel count).
XnmlSummary Summarize(const std::string& path, const XnmlDocument& doc);

// The readable report, several lines. Control characters in its texts
// (C0, DEL, C1) are shown as "\u009b" (EscapeControlCharacters).
void WriteSummaryText(const XnmlSummary& summary, std::ostream& out);

// One line: {"file": ..., "valid": ..., "created": ..., "referenceImage": ...,
// "referenceWidth": ..., "referenceHeight": ..., "targetImage": ...,
// "normalizationScale": ..., "version": ..., "channels": [{"width", "height",
// "scale": {"min", "mean", "max", "compressed"}, "zeroOffset": {...},
// "relativeScaleFactor"}]}. Texts that are not UTF-8 carry U+FFFD; every
// control character, DEL and C1 included, is escaped ("\u009b").
void WriteSummaryJson(const XnmlSummary& summary, std::ostream& out);

// One line for a file that could not be read: {"file": ..., "error": ...}.
void WriteErrorJson(const std::string& path, const std::string& error, std::ostream& out);

}  // namespace hostapp

#endif
