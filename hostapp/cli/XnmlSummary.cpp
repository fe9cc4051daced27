/*
 * Reduces a read XNML document to an XnmlSummary and writes it either as an indented text report
 * or as one JSON line per file. Summarize copies the header values and, per channel, measures the
 * scale and zero-offset samples to min, mean and max; the writers then format those figures and
 * escape control characters in every text taken from the file.
 */
#include "hostapp/cli/XnmlSummary.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

using Json = nlohmann::ordered_json;

// Min, max and mean over one matrix's samples, summed in double; an empty matrix keeps all three
// at 0. Example: samples 1, 2 and 6 give min 1, mean 3, max 6.
MatrixStats Measure(const std::vector<float>& samples, bool compressed) {
  MatrixStats s;
  s.compressed = compressed;
  if (samples.empty()) return s;
  s.min = std::numeric_limits<double>::infinity();
  s.max = -std::numeric_limits<double>::infinity();
  double sum = 0;
  for (float v : samples) {
    s.min = std::min(s.min, double(v));
    s.max = std::max(s.max, double(v));
    sum += v;
  }
  s.mean = sum / double(samples.size());
  return s;
}

// `fmt` must take exactly three doubles, in the order min, mean, max.
std::string Format(const char* fmt, const MatrixStats& s) {
  char buf[160];
  std::snprintf(buf, sizeof(buf), fmt, s.min, s.mean, s.max);
  return buf;
}

Json StatsJson(const MatrixStats& s) {
  return Json{{"min", s.min}, {"mean", s.mean}, {"max", s.max}, {"compressed", s.compressed}};
}

// nlohmann escapes the C0 controls but writes DEL and the C1 controls as
// they are, which a terminal showing the line may act on (U+009B begins a
// control sequence). The dump is well-formed UTF-8 without raw C0 controls,
// so EscapeControlCharacters escapes exactly those, as JSON writes them.
void WriteLine(const Json& object, std::ostream& out) {
  // error_handler_t::replace puts U+FFFD in place of bytes that are not valid UTF-8 instead of
  // throwing; -1 gives the compact one-line form.
  out << EscapeControlCharacters(object.dump(-1, ' ', false, Json::error_handler_t::replace))
      << "\n";
}

}  // namespace

XnmlSummary Summarize(const std::string& path, const XnmlDocument& doc) {
  XnmlSummary s;
  s.path = path;
  s.valid = doc.valid;
  s.created = doc.creationTime;
  s.referenceImage = doc.referenceImage;
  s.referenceWidth = doc.referenceWidth;
  s.referenceHeight = doc.referenceHeight;
  s.targetImage = doc.targetImage;
  s.normalizationScale = doc.normalizationScale;
  s.version = doc.version;
  // One summary channel per channel of the scale matrix; the zero-offset matrix is indexed with
  // the same c, hence the requirement of equal channel counts.
  for (size_t c = 0; c < doc.scale.channels.size(); ++c) {
    ChannelSummary channel;
    channel.width = doc.scale.width;
    channel.height = doc.scale.height;
    channel.scale = Measure(doc.scale.channels[c], doc.scale.compressed[c]);
    channel.zeroOffset = Measure(doc.zeroOffset.channels[c], doc.zeroOffset.compressed[c]);
    // A channel past the end of the relative factors keeps the factor empty, which the text leaves
    // out and the JSON writes as null.
    if (c < doc.relativeScaleFactors.size())
      channel.relativeScaleFactor = doc.relativeScaleFactors[c];
    s.channels.push_back(channel);
  }
  return s;
}

void WriteSummaryText(const XnmlSummary& s, std::ostream& out) {
  // The file's texts may hold anything; a terminal must not act on them.
  auto safe = [](const std::string& text) { return EscapeControlCharacters(text); };
  out << safe(s.path) << ": valid XNML 1.0" << (s.valid ? "" : " (marked invalid)") << "\n"
      << "  created    " << safe(s.created) << "\n"
      << "  reference  " << safe(s.referenceImage) << " (" << s.referenceWidth << " x "
      << s.referenceHeight << ")\n"
      << "  target     " << safe(s.targetImage) << "\n"
      << "  scale      " << s.normalizationScale << " px, format version " << s.version << "\n";
  for (size_t c = 0; c < s.channels.size(); ++c) {
    const ChannelSummary& channel = s.channels[c];
    out << "  channel " << c << ": " << channel.width << " x " << channel.height
        << (channel.zeroOffset.compressed ? ", LZ4" : ", raw") << "\n"
        << Format("    scale        min %.9g  mean %.9g  max %.9g\n", channel.scale)
        << Format("    zero offset  min %.9g  mean %.9g  max %.9g\n", channel.zeroOffset);
    if (channel.relativeScaleFactor) {
      char buf[64];
      // %.16g keeps sixteen significant digits of the factor.
      std::snprintf(buf, sizeof(buf), "%.16g", *channel.relativeScaleFactor);
      out << "    relative scale factor " << buf << "\n";
    }
  }
}

void WriteSummaryJson(const XnmlSummary& s, std::ostream& out) {
  Json channels = Json::array();
  for (const ChannelSummary& c : s.channels) {
    Json channel{{"width", c.width},
                 {"height", c.height},
                 {"scale", StatsJson(c.scale)},
                 {"zeroOffset", StatsJson(c.zeroOffset)}};
    // Set after the other members, so with ordered_json it comes last in the channel object; an
    // empty factor becomes null.
    channel["relativeScaleFactor"] =
        c.relativeScaleFactor ? Json(*c.relativeScaleFactor) : Json(nullptr);
    channels.push_back(std::move(channel));
  }
  WriteLine(Json{{"file", s.path},
                 {"valid", s.valid},
                 {"created", s.created},
                 {"referenceImage", s.referenceImage},
                 {"referenceWidth", s.referenceWidth},
                 {"referenceHeight", s.referenceHeight},
                 {"targetImage", s.targetImage},
                 {"normalizationScale", s.normalizationScale},
                 {"version", s.version},
                 {"channels", std::move(channels)}},
            out);
}

void WriteErrorJson(const std::string& path, const std::string& error, std::ostream& out) {
  WriteLine(Json{{"file", path}, {"error", error}}, out);
}

}  // namespace hostapp
