// The editor's own files of the page (editor.js, editor.css), embedded in
// the binary at build time from editor/web/ and served beside the live
// panel's.
#pragma once

#include <span>

#include "serve/web_files.h"

std::span<const WebFile> editor_web_files();
