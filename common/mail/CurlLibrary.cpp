// The loading of libcurl.
#include "common/mail/CurlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace veskolm::common {
namespace {

// The library's name as the system's loader knows it (its ABI version, 4 since 2006).
constexpr const char* kCurlLibraryName = "libcurl.so.4";

// The outcome of the single loading attempt: the function table counts only when ok is set,
// otherwise error holds the reason.
struct Loaded {
  CurlLibrary library{};
  bool ok = false;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  // RTLD_NOW makes unresolved symbols fail here and not in the middle of a mail. RTLD_LOCAL keeps
  // the library's symbols out of later lookups by others, so its functions are reached through
  // dlsym.
  void* handle = ::dlopen(kCurlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    loaded.error = reason != nullptr ? reason : kCurlLibraryName;
    return loaded;
  }
  bool complete = true;
  // Takes the pointer type from the table's field, so the cast follows the curl header. A missing
  // function does not stop the others from being looked up, and error ends up naming the last one
  // missing.
  auto Resolve = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
    if (function == nullptr) {
      complete = false;
      loaded.error = std::string(kCurlLibraryName) + ": " + name;
    }
  };
  CurlLibrary& curl = loaded.library;
  Resolve(curl.easy_cleanup, "curl_easy_cleanup");
  Resolve(curl.easy_init, "curl_easy_init");
  Resolve(curl.easy_perform, "curl_easy_perform");
  Resolve(curl.easy_setopt, "curl_easy_setopt");
  Resolve(curl.easy_strerror, "curl_easy_strerror");
  Resolve(curl.free, "curl_free");
  Resolve(curl.mime_addpart, "curl_mime_addpart");
  Resolve(curl.mime_data, "curl_mime_data");
  Resolve(curl.mime_encoder, "curl_mime_encoder");
  Resolve(curl.mime_filedata, "curl_mime_filedata");
  Resolve(curl.mime_filename, "curl_mime_filename");
  Resolve(curl.mime_free, "curl_mime_free");
  Resolve(curl.mime_init, "curl_mime_init");
  Resolve(curl.mime_type, "curl_mime_type");
  Resolve(curl.slist_append, "curl_slist_append");
  Resolve(curl.slist_free_all, "curl_slist_free_all");
  Resolve(curl.url, "curl_url");
  Resolve(curl.url_cleanup, "curl_url_cleanup");
  Resolve(curl.url_get, "curl_url_get");
  Resolve(curl.url_set, "curl_url_set");
  auto* globalInit =
      reinterpret_cast<decltype(&::curl_global_init)>(::dlsym(handle, "curl_global_init"));
  if (globalInit == nullptr) {
    complete = false;
    loaded.error = std::string(kCurlLibraryName) + ": curl_global_init";
  }
  // The library stays loaded: handles of it may live in any thread until the process ends.
  if (!complete) return loaded;
  // This has to succeed before the table is handed out. It runs only with a complete table,
  // because the failure branch needs easy_strerror.
  const CURLcode initialised = globalInit(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) {
    loaded.error = curl.easy_strerror(initialised);
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

}  // namespace

const CurlLibrary* LoadCurlLibrary(std::string& error) {
  // The static runs Load once, even when several threads call first together. A failure is kept
  // too: later calls give the same reason without another attempt.
  static const Loaded loaded = Load();
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace veskolm::common
