/*
 * Renders a module's identification, processes and interfaces as indented, column-aligned text.
 * Field aligns each label into a value column and indents continuation lines; Number and Hex
 * format the values. DescribeParameter recurses into table columns. InterfaceCalls picks out the
 * part of the recorded definition calls that belongs to one interface. Absent optional values
 * print as "(none)".
 */
#include "hostapp/loader/ModuleDescription.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "hostapp/base/TextCodec.h"

namespace hostapp {

namespace {

std::string Utf8(const std::u16string& s) { return Utf16ToUtf8(s); }

std::string Quoted(const std::u16string& s) { return "\"" + Utf8(s) + "\""; }

std::string Optional8(const std::optional<std::string>& s) { return s ? *s : "(none)"; }
std::string Optional16(const std::optional<std::u16string>& s) { return s ? Utf8(*s) : "(none)"; }

// Shortest text that reads back as `v`; whole numbers keep a ".0" so they
// read as reals.
std::string Number(double v) {
  // If to_chars fails, text stays empty.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Characters like ".", "e", "E" or "n" mark text that already reads as real: 3 gives "3" and
  // then "3.0", while "1e+20", "inf" and "nan" are left unchanged.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

// A field line; continuation lines of multi-line texts are indented under
// the value.
void Field(std::ostream& out, const std::string& indent, const std::string& label,
           const std::string& value) {
  std::string prefix = indent + label + ":";
  // The value column starts at least 20 characters past the indent, with at least one space after
  // the colon. With indent "  ", "  version:" (10 characters) is padded to 22, and a 25-character
  // prefix becomes 26.
  prefix.resize(std::max<size_t>(prefix.size() + 1, indent.size() + 20), ' ');
  out << prefix;
  const std::string pad(prefix.size(), ' ');
  for (char c : value) {
    out << c;
    // Each newline is followed by padding of the prefix width, so continuation lines line up under
    // the value.
    if (c == '\n') out << pad;
  }
  out << '\n';
}

// "SetProcessPreGlobalExecutionRoutine" -> "PreGlobalExecution",
// "SetInterfaceLaunchRoutine" -> "Launch".
std::string RoutineName(const std::string& setter) {
  std::string name = setter;
  // The rfind(..., 0) == 0 check is a prefix test; 10 and 12 are the lengths of "SetProcess" and
  // "SetInterface".
  if (name.rfind("SetProcess", 0) == 0) name = name.substr(10);
  if (name.rfind("SetInterface", 0) == 0) name = name.substr(12);
  // The length must exceed 7, so a name that is exactly "Routine" is kept as is.
  if (name.size() > 7 && name.compare(name.size() - 7, 7, "Routine") == 0)
    name.resize(name.size() - 7);
  return name;
}

std::string Flags(const ParameterDefinition& p) {
  std::string flags;
  auto add = [&](const std::string& f) { flags += (flags.empty() ? "" : ", ") + f; };
  if (p.required) add("required");
  if (p.readOnly) add("read-only");
  // Returns empty when no flag is set, so the header line then has no brackets.
  return flags.empty() ? "" : "  [" + flags + "]";
}

std::string Routines(const ParameterDefinition& p) {
  std::string r;
  auto add = [&](bool present, const char* name) {
    if (present) r += (r.empty() ? "" : ", ") + std::string(name);
  };
  add(p.lock != nullptr, "lock");
  add(p.unlock != nullptr, "unlock");
  add(p.validation != nullptr, "validation");
  add(p.allocation != nullptr, "allocation");
  add(p.length != nullptr, "length");
  return r.empty() ? "(none)" : r;
}

std::string Limits(api_size lo, api_size hi) {
  // An upper limit of 0 reads as unlimited.
  return std::to_string(lo) + " to " + (hi == 0 ? std::string("unlimited") : std::to_string(hi));
}

void DescribeParameter(std::ostream& out, const ParameterDefinition& p, const std::string& indent) {
  out << indent << p.id << " (" << ParameterTypeName(p.typeCode) << ")" << Flags(p) << '\n';
  const std::string in = indent + "  ";
  if (p.defaultNumeric) Field(out, in, "default", Number(*p.defaultNumeric));
  if (p.defaultBoolean) Field(out, in, "default", *p.defaultBoolean ? "true" : "false");
  // String and table parameters always get a default line; an absent string default prints as "".
  if (p.IsString()) Field(out, in, "default", Quoted(p.defaultString.value_or(u"")));
  if (p.IsTable()) Field(out, in, "default", "no rows");
  if (p.precision) Field(out, in, "precision", std::to_string(*p.precision));
  if (p.scientificNotation) Field(out, in, "scientific", *p.scientificNotation ? "yes" : "no");
  if (p.numericRange)
    Field(out, in, "range",
          Number(p.numericRange->first) + " to " + Number(p.numericRange->second));
  if (p.stringLengthLimits)
    Field(out, in, "length", Limits(p.stringLengthLimits->first, p.stringLengthLimits->second));
  if (p.allowedCharacters) Field(out, in, "characters", Quoted(*p.allowedCharacters));
  if (p.tableRowLimits)
    Field(out, in, "rows", Limits(p.tableRowLimits->first, p.tableRowLimits->second));
  // When both versions are 0 the line is left out; a last version of 0 reads as current.
  if (p.firstProcessVersion != 0 || p.lastProcessVersion != 0)
    Field(out, in, "process versions",
          std::to_string(p.firstProcessVersion) + " to " +
              (p.lastProcessVersion == 0 ? std::string("current")
                                         : std::to_string(p.lastProcessVersion)));
  if (!p.aliases.empty()) Field(out, in, "aliases", p.aliases);
  if (!p.description.empty()) Field(out, in, "description", Utf8(p.description));
  if (!p.scriptComment.empty()) Field(out, in, "script comment", Utf8(p.scriptComment));
  Field(out, in, "routines", Routines(p));
  if (p.IsTable()) {
    out << in << "columns:\n";
    // Columns are described recursively, two spaces deeper.
    for (const ParameterDefinition& c : p.columns) DescribeParameter(out, c, in + "  ");
  }
}

// Comma-separated routine names, wrapped so that lines stay short.
std::string RoutineList(const std::vector<std::string>& setters) {
  std::string routines, line;
  for (const std::string& setter : setters) {
    const std::string name = RoutineName(setter);
    // Starts a new line when adding ", " plus the name would pass 56 characters; for example, a
    // 50-character line plus a 5-character name gives 57. A name that opens a line is never split,
    // however long it is.
    if (!line.empty() && line.size() + name.size() + 2 > 56) {
      routines += line + ",\n";
      line.clear();
    }
    line += (line.empty() ? "" : ", ") + name;
  }
  routines += line;
  return routines.empty() ? "(none)" : routines;
}

// "1234 (0x4D2)"
std::string Hex(uint32_t v) {
  // Sixteen bytes hold "0x", eight hex digits and the terminator.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", unsigned(v));
  return std::to_string(v) + " (" + hex + ")";
}

bool IsCall(const DefinitionCall& c, const char* function) {
  return c.function == std::string("InterfaceDefinition/") + function;
}

// The interface's definition calls in the order made: from the context it was
// opened in to the context's end, its own Begin to End between them.
std::vector<const DefinitionCall*> InterfaceCalls(const ModuleDefinition& d,
                                                  const InterfaceDefinition& i) {
  const auto& calls = d.calls;
  size_t begin = calls.size();
  // The first accepted Begin call with the interface's id anchors the range; without one the
  // result is empty.
  for (size_t k = 0; k < calls.size(); ++k)
    if (IsCall(calls[k], "BeginInterfaceDefinition") && calls[k].detail == i.id &&
        calls[k].accepted) {
      begin = k;
      break;
    }
  std::vector<const DefinitionCall*> out;
  if (begin == calls.size()) return out;
  size_t first = begin;
  // Walks back over the InterfaceDefinition calls just before the Begin, stopping at an earlier
  // End, to include the calls that opened the context.
  while (first > 0 && calls[first - 1].function.rfind("InterfaceDefinition/", 0) == 0 &&
         !IsCall(calls[first - 1], "EndInterfaceDefinition"))
    --first;
  size_t last = begin;
  // Walks forward to the accepted End for the same id, or to the last call if there is none.
  while (last + 1 < calls.size() && !(IsCall(calls[last], "EndInterfaceDefinition") &&
                                      calls[last].detail == i.id && calls[last].accepted))
    ++last;
  // Also takes in an Exit call that comes right after the End.
  if (last + 1 < calls.size() && IsCall(calls[last + 1], "ExitInterfaceDefinitionContext")) ++last;
  for (size_t k = first; k <= last; ++k) out.push_back(&calls[k]);
  return out;
}

void DescribeInterface(std::ostream& out, const ModuleDefinition& d, const InterfaceDefinition& i) {
  out << "\nInterface " << i.id << '\n';
  const std::string in = "  ";
  if (i.version) Field(out, in, "version", Hex(*i.version));
  if (!i.aliases.empty()) Field(out, in, "aliases", i.aliases);
  if (!i.description.empty()) Field(out, in, "description", Utf8(i.description));
  if (i.hasIconSVG) Field(out, in, "icon", "inline SVG");
  if (!i.iconSVGFile.empty()) Field(out, in, "icon", Utf8(i.iconSVGFile));
  if (i.hasIconImage) Field(out, in, "icon", "inline image");
  if (!i.iconImageFile.empty()) Field(out, in, "icon", Utf8(i.iconImageFile));
  if (i.features) Field(out, in, "features", Hex(*i.features));
  Field(out, in, "routines", RoutineList(i.routines.order));
  out << in << "definition calls:\n";
  for (const DefinitionCall* c : InterfaceCalls(d, i)) {
    // Drops the group prefix up to "/"; if the name has no "/", npos + 1 is 0 and the whole name
    // prints.
    out << in << "  " << c->function.substr(c->function.find('/') + 1);
    if (!c->detail.empty()) out << ' ' << c->detail;
    if (!c->accepted) out << "  (refused)";
    out << '\n';
  }
}

void DescribeProcess(std::ostream& out, const ProcessDefinition& p) {
  out << "\nProcess " << p.id << '\n';
  const std::string in = "  ";
  Field(out, in, "category", p.category.empty() ? "(none)" : p.category);
  if (p.version) Field(out, in, "version", Hex(*p.version));
  if (!p.aliases.empty()) Field(out, in, "aliases", p.aliases);
  if (!p.description.empty()) Field(out, in, "description", Utf8(p.description));
  if (!p.scriptComment.empty()) Field(out, in, "script comment", Utf8(p.scriptComment));
  if (p.hasIconSVG) Field(out, in, "icon", "inline SVG");
  if (!p.iconSVGFile.empty()) Field(out, in, "icon", Utf8(p.iconSVGFile));
  if (p.hasIconImage) Field(out, in, "icon", "inline image");
  if (!p.iconImageFile.empty()) Field(out, in, "icon", Utf8(p.iconImageFile));
  if (p.hasSmallIconImage) Field(out, in, "small icon", "inline image");
  if (!p.smallIconImageFile.empty()) Field(out, in, "small icon", Utf8(p.smallIconImageFile));
  Field(out, in, "routines", RoutineList(p.routines.order));
  out << in << "parameters:\n";
  // The parameters heading always prints, with "(none)" under it when there are no parameters.
  if (p.parameters.empty()) out << in << "  (none)\n";
  for (const ParameterDefinition& parameter : p.parameters)
    DescribeParameter(out, parameter, in + "  ");
}

}  // namespace

void DescribeModule(const ModuleIdentification& id, const ModuleDefinition& definitions,
                    const std::string& path, std::ostream& out) {
  out << "Module " << Optional8(id.name) << '\n';
  const std::string in = "  ";
  if (!path.empty()) Field(out, in, "library", path);
  Field(out, in, "version", Optional8(id.version));
  Field(out, in, "description", Optional16(id.description));
  Field(out, in, "company", Optional16(id.company));
  Field(out, in, "author", Optional16(id.author));
  Field(out, in, "copyright", Optional16(id.copyright));
  Field(out, in, "trademarks", Optional16(id.tradeMarks));
  Field(out, in, "original file", Optional16(id.originalFileName));
  char date[32];
  std::snprintf(date, sizeof date, "%04u-%02u-%02u", unsigned(id.releaseYear),
                unsigned(id.releaseMonth), unsigned(id.releaseDay));
  Field(out, in, "release date", date);
  Field(out, in, "host API version", std::to_string(id.apiVersion));
  Field(out, in, "unique id", std::to_string(id.uniqueId));
  std::string routines;
  auto add = [&](bool present, const char* name) {
    if (present) routines += (routines.empty() ? "" : ", ") + std::string(name);
  };
  add(definitions.onLoad != nullptr, "load");
  add(definitions.onUnload != nullptr, "unload");
  add(definitions.allocate != nullptr, "allocation");
  add(definitions.deallocate != nullptr, "deallocation");
  Field(out, in, "module routines", routines.empty() ? "(none)" : routines);
  // Processes are printed first, then interfaces.
  if (definitions.processes.empty()) out << "\n(no processes)\n";
  for (const ProcessDefinition& p : definitions.processes) DescribeProcess(out, p);
  for (const InterfaceDefinition& i : definitions.interfaces)
    DescribeInterface(out, definitions, i);
}

void DescribeModule(const LoadedModule& module, std::ostream& out) {
  // Takes the parts from a loaded module, including its library path.
  DescribeModule(module.Identification(), module.Definitions(), module.Path(), out);
}

}  // namespace hostapp
