/*
 * Moves the TRVXnml parameters between a process instance and an InstanceParameters value by
 * parameter id. Reading fetches all six parameters and checks that each holds the expected variant
 * alternative, throwing ProcessInstanceError with the id otherwise. Writing sets only the four
 * writable ones, so the two read-only fields of the value are ignored there.
 */
#include "hostapp/trvxnml/InstanceParameters.h"

#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ParameterExchange.h"

namespace hostapp {

namespace {

// Returns a copy of the alternative T when the variant holds it; otherwise names the id and the
// kind it does hold.
template <class T>
T As(const ParameterValue& value, const char* id) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  throw ProcessInstanceError(std::string("parameter '") + id + "' is a " + ValueKindName(value));
}

// Each table cell must hold a UTF-16 string; any other alternative refuses the whole parameter.
std::u16string CellText(const CellValue& cell) {
  if (const auto* s = std::get_if<std::u16string>(&cell)) return *s;
  throw ProcessInstanceError("parameter 'targetItems' has a column that is not a string");
}

}  // namespace

InstanceParameters ReadInstanceParameters(const ProcessInstance& instance) {
  return ReadInstanceParameters(instance.Process(), instance.Handle());
}

// The local struct gives the reads below the same Read(id) call as a ProcessInstance, using only
// the definition and the handle.
InstanceParameters ReadInstanceParameters(const ProcessDefinition& process, api_handle handle) {
  // Read-only access needs no ProcessInstance: the parameter routines do it.
  struct {
    const ProcessDefinition& process;
    api_handle handle;
    ParameterValue Read(const char* id) const {
      // A null result means the definition lacks the id, reported before any read of the handle.
      const ParameterDefinition* p = process.FindParameter(id);
      if (p == nullptr)
        throw ProcessInstanceError("process " + process.id + " has no parameter '" + id + "'");
      return ReadParameter(*p, handle);
    }
  } instance{process, handle};
  InstanceParameters p;
  const TableValue table = As<TableValue>(instance.Read("targetItems"), "targetItems");
  for (const TableRow& row : table) {
    // A row of any other width is refused rather than padded or cut.
    if (row.size() != 2)
      throw ProcessInstanceError("parameter 'targetItems' does not have two columns");
    p.targetItems.emplace_back(CellText(row[0]), CellText(row[1]));
  }
  p.outputDirectory = As<std::u16string>(instance.Read("outputDirectory"), "outputDirectory");
  p.overwriteExistingFiles =
      As<bool>(instance.Read("overwriteExistingFiles"), "overwriteExistingFiles");
  p.useWeightPostfix = As<bool>(instance.Read("useWeightPostfix"), "useWeightPostfix");
  p.usePSFScaleSNR = As<bool>(instance.Read("usePSFScaleSNR"), "usePSFScaleSNR");
  p.version = As<double>(instance.Read("version"), "version");
  return p;
}

void WriteInstanceParameters(ProcessInstance& instance, const InstanceParameters& parameters) {
  TableValue table;
  table.reserve(parameters.targetItems.size());
  // Each pair becomes a two-cell row, the shape that ReadInstanceParameters expects back.
  for (const auto& [target, output] : parameters.targetItems) table.push_back({target, output});
  instance.Write("targetItems", table);
  instance.Write("outputDirectory", parameters.outputDirectory);
  instance.Write("overwriteExistingFiles", parameters.overwriteExistingFiles);
  instance.Write("useWeightPostfix", parameters.useWeightPostfix);
}

}  // namespace hostapp
