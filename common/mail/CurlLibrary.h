// libcurl, loaded with the first mail a process sends instead of at its start: with the TLS,
// Kerberos, LDAP and SSH libraries it brings, it is about 6 MB of every program's resident
// memory, and most runs send no mail.
#pragma once

#include <curl/curl.h>

#include <string>

namespace veskolm::common {

// The functions of libcurl the mail sender calls, by their names without "curl_".
struct CurlLibrary {
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_free) free;
  decltype(&::curl_mime_addpart) mime_addpart;
  decltype(&::curl_mime_data) mime_data;
  decltype(&::curl_mime_encoder) mime_encoder;
  decltype(&::curl_mime_filedata) mime_filedata;
  decltype(&::curl_mime_filename) mime_filename;
  decltype(&::curl_mime_free) mime_free;
  decltype(&::curl_mime_init) mime_init;
  decltype(&::curl_mime_type) mime_type;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_set) url_set;
};

// libcurl, loaded and initialised on the first call (it stays for the life of the process);
// nothing, with the loader's reason in `error`, when it cannot be loaded.
const CurlLibrary* LoadCurlLibrary(std::string& error);

}  // namespace veskolm::common
