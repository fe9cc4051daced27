/*
 * Carries out the module's handshake with the host. Install creates the module object and, for
 * mode 0, the process and then the interface. Identify runs in phases 0, 1 and 255 around one heap
 * record in s_record, whose texts are separate heap copies. Initialize binds API after its checks.
 * A phase called out of order throws HackingError.
 */
#include "module/APIInitializer.h"

#include <algorithm>
#include <cstdio>

#include "framework/MetaModule.h"
#include "host/APIInterface.h"
#include "module/TRVXModule.h"
#include "interface/TRVXInterface.h"
#include "process/TRVXProcess.h"

namespace px {

namespace {

// Non-null only from phase 0 until phase 255, or until a build failure releases it.
api_module_description* s_record = nullptr;

// Record texts are owned by the record: copies made here, freed in phase 255.
// An empty text is a null pointer.
const char* OwnedCopy(const IsoString& text) {
  // Copies Length()+1 units so the terminator comes along; "abc" becomes a 4-element buffer.
  if (text.IsEmpty()) return nullptr;
  char* buffer = new char[text.Length() + 1];
  std::copy_n(text.c_str(), text.Length() + 1, buffer);
  return buffer;
}

const char16_t* OwnedCopy(const String& text) {
  if (text.IsEmpty()) return nullptr;
  char16_t* buffer = new char16_t[text.Length() + 1];
  std::copy_n(text.c_str(), text.Length() + 1, buffer);
  return buffer;
}

// Requires a live record. delete[] on the null pointers left by empty texts does nothing, and
// resetting s_record lets phase 0 run again.
void ReleaseRecord() {
  delete[] s_record->name;
  delete[] s_record->description;
  delete[] s_record->company;
  delete[] s_record->author;
  delete[] s_record->copyright;
  delete[] s_record->tradeMarks;
  delete[] s_record->originalFileName;
  delete s_record;
  s_record = nullptr;
}

void BuildRecord(const MetaModule& module) {
  // Built in place so that a failing metadata call leaves a releasable record.
  s_record = new api_module_description{};
  s_record->uniqueId = module.UniqueId();
  s_record->version = module.Version();
  try {
    s_record->name = OwnedCopy(module.Name());
    s_record->description = OwnedCopy(module.Description());
    s_record->company = OwnedCopy(module.Company());
    s_record->author = OwnedCopy(module.Author());
    s_record->copyright = OwnedCopy(module.Copyright());
    s_record->tradeMarks = OwnedCopy(module.TradeMarks());
    s_record->originalFileName = OwnedCopy(module.OriginalFileName());
  } catch (...) {
    ReleaseRecord();
    throw;
  }
  int year = 0, month = 0, day = 0;
  module.GetReleaseDate(year, month, day);
  // The casts narrow modularly: a month of 256 would become 0.
  s_record->releaseYear = static_cast<uint16_t>(year);
  s_record->releaseMonth = static_cast<uint8_t>(month);
  s_record->releaseDay = static_cast<uint8_t>(day);
  s_record->apiVersion = API_VERSION;
}

}  // namespace

Error APIInitializer::HackingError(const String& what) {
  return Error(String("Possible hacking attempt: ") + what);
}

void APIInitializer::Install(int mode) {
  new TRVXModule;
  if (mode == 0) {
    // The process first: the interface's working instance takes its defaults.
    new TRVXProcess;
    new TRVXInterface;
  }
}

void APIInitializer::Identify(api_module_description** description, int phase) {
  switch (phase) {
    case 0:
      // A second phase 0 without an intervening 255 is refused.
      if (s_record != nullptr) throw HackingError("Invalid API identification call (phase 0).");
      if (Module == nullptr)
        throw Error(
            "Module metadata not available. Please instantiate a MetaModule descendent class "
            "upon module installation.");
      BuildRecord(*Module);
      break;
    case 1:
      if (s_record == nullptr) throw HackingError("Invalid API identification call (phase 1).");
      if (description == nullptr) throw HackingError("Invalid API module description structure.");
      *description = s_record;
      break;
    case 255:
      if (s_record == nullptr) throw HackingError("Invalid API identification call (phase 255).");
      ReleaseRecord();
      break;
    default:
      break;
  }
}

void APIInitializer::Initialize(api_handle moduleHandle, api_function_resolver resolver,
                                uint32_t apiVersion) {
  // The handle is stored before any check, so it is set even when the call then throws.
  SetModuleHandle(moduleHandle);
  if (API != nullptr) throw HackingError("Unexpected API module initialization call.");
  if (resolver == nullptr) throw HackingError("Invalid API function resolver address.");
  if (apiVersion < API_VERSION) {
    char text[96];
    // Two hex values of at most 8 digits each, plus the fixed text, fit in 96 bytes.
    std::snprintf(text, sizeof(text), "Unsupported API version %X (expected >= %X).", apiVersion,
                  unsigned(API_VERSION));
    throw Error(text);
  }
  if (Module == nullptr)
    throw Error(
        "Module metadata not available. Please instantiate a MetaModule descendant upon module "
        "installation.");
  API = new APIInterface(resolver);
  try {
    Module->PerformAPIDefinitions();
  } catch (...) {
    // Deleting and nulling API restores the state from before the call, so a retry passes the API
    // check above.
    delete API;
    API = nullptr;
    throw;
  }
}

const api_module_description* APIInitializer::Record() { return s_record; }

}  // namespace px
