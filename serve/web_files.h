// The live panel's page, embedded in the binary at build time from
// serve/web/.
#pragma once

#include <cstddef>
#include <span>

struct WebFile {
    const char* path;          // "/app.js"; the page itself is "/index.html"
    const char* content_type;
    const unsigned char* data;
    size_t size;
};

std::span<const WebFile> web_files();
