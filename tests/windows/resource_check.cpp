// resource_check MODULE: checks the resources of the Windows DLL as Windows
// itself finds them (the resource enumeration and lookup calls, the version
// API): exactly the expected bitmaps and sounds and one version resource,
// each under French (France) alone, each bitmap and sound as the simulator
// and the gauges rely on them, and the version numbers and strings. Prints
// what is wrong, one line each; exit status 0 when nothing is.
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/resource_checks.h"

namespace {

// Runs four groups of checks over one loaded module: resource types, bitmaps, sounds and version.
// The groups are independent, and each reports through fault, which prints a line and raises the
// shared count, so one run lists as many problems as it can reach. Windows' enumeration calls hand
// ids, types and languages to small callbacks that fill a container owned by the caller. The bytes
// examined are pointers into the mapped module, so it is freed only after the last check. The
// final count decides the exit status.
int faults = 0;

void fault(const std::string& what) {
    std::printf("resource_check: %s\n", what.c_str());
    ++faults;
}

// Windows passes a type either as a small integer stored in the pointer or as a real string.
// Reading the integer form as a string would dereference a bogus address, so it is written as "#"
// and the number: RT_BITMAP becomes "#2", while "WAVE" stays as it is.
std::string type_name(LPCSTR type) {
    return IS_INTRESOURCE(type) ? "#" + std::to_string(uintptr_t(type)) : std::string(type);
}

BOOL CALLBACK add_type(HMODULE, LPSTR type, LONG_PTR types) {
    reinterpret_cast<std::set<std::string>*>(types)->insert(type_name(type));
    // TRUE asks Windows to go on to the next item; FALSE would end the enumeration early and leave
    // the set incomplete.
    return TRUE;
}

// A resource with a string name is reported here and not added to the set, so compare_ids never
// sees it.
BOOL CALLBACK add_id(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::set<uint32_t>*>(ids)->insert(uintptr_t(name));
    else
        fault(std::string("a resource named '") + name + "' instead of numbered");
    return TRUE;
}

BOOL CALLBACK add_language(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages) {
    reinterpret_cast<std::vector<WORD>*>(languages)->push_back(language);
    return TRUE;
}

// The address of the local set travels through the LONG_PTR parameter, which is sound because the
// enumeration finishes before this function returns. If the module has no resource of the type,
// the set stays empty and compare_ids then reports each wanted id as missing.
std::set<uint32_t> ids_of(HMODULE module, LPCSTR type) {
    std::set<uint32_t> ids;
    EnumResourceNamesA(module, type, add_id, LONG_PTR(&ids));
    return ids;
}

void check_language(HMODULE module, LPCSTR type, uint32_t id, const std::string& name) {
    std::vector<WORD> languages;
    EnumResourceLanguagesA(module, type, MAKEINTRESOURCEA(id), add_language, LONG_PTR(&languages));
    // The whole list is compared, so no language, a different one or an extra one all fail. A
    // resource found under 1033 and then 1036 is reported as 2 languages, the first 1033.
    if (languages != std::vector<WORD>{expected::language})
        fault(name + ": not under language 1036 alone (" + std::to_string(languages.size()) +
              " languages, the first " + (languages.empty() ? "none" : std::to_string(languages[0])) +
              ")");
}

// The resource's bytes under language 1036, or none.
expected::Fields find(HMODULE module, LPCSTR type, uint32_t id) {
    HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), expected::language);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {nullptr, 0};
    // Nothing is copied: the pointer refers to the module's own mapping and is valid only until
    // FreeLibrary.
    return {static_cast<const uint8_t*>(bytes), SizeofResource(module, found)};
}

// Expected and found ids: each missing or unexpected one is a fault.
void compare_ids(const std::string& kind, const std::set<uint32_t>& wanted,
                 const std::set<uint32_t>& found) {
    for (uint32_t id : wanted)
        if (!found.count(id))
            fault(kind + " " + std::to_string(id) + " is missing");
    for (uint32_t id : found)
        if (!wanted.count(id))
            fault(kind + " " + std::to_string(id) + " is unexpected");
}

void check_bitmaps(HMODULE module) {
    std::set<uint32_t> wanted;
    for (const expected::Bitmap& bitmap : expected::bitmaps)
        wanted.insert(bitmap.id);
    std::set<uint32_t> found = ids_of(module, MAKEINTRESOURCEA(2));  // RT_BITMAP
    compare_ids("bitmap", wanted, found);
    for (const expected::Bitmap& bitmap : expected::bitmaps) {
        // An absent bitmap was already reported by compare_ids, so it is skipped to avoid further
        // faults for the same cause.
        if (!found.count(bitmap.id))
            continue;
        std::string name = "bitmap " + std::to_string(bitmap.id);
        check_language(module, RT_BITMAP, bitmap.id, name);
        expected::Fields bytes = find(module, RT_BITMAP, bitmap.id);
        // check_bitmap needs real bytes, so a failed lookup is reported and the loop moves on to
        // the next bitmap.
        if (!bytes.data) {
            fault(name + ": cannot be loaded under language 1036");
            continue;
        }
        std::string error = expected::check_bitmap(bitmap, bytes.data, bytes.size);
        if (!error.empty())
            fault(name + ": " + error);
    }
}

void check_sounds(HMODULE module) {
    std::set<uint32_t> wanted;
    for (const expected::Sound& sound : expected::sounds)
        wanted.insert(sound.id);
    // Sounds are stored under the string type "WAVE", not a predefined numeric one, so the same
    // string must be used in the enumeration, the language check and the lookup.
    std::set<uint32_t> found = ids_of(module, "WAVE");
    compare_ids("sound", wanted, found);
    for (const expected::Sound& sound : expected::sounds) {
        if (!found.count(sound.id))
            continue;
        std::string name = "sound " + std::to_string(sound.id);
        check_language(module, "WAVE", sound.id, name);
        expected::Fields bytes = find(module, "WAVE", sound.id);
        if (!bytes.data) {
            fault(name + ": cannot be loaded under language 1036");
            continue;
        }
        std::string error = expected::check_sound(sound, bytes.data, bytes.size);
        if (!error.empty())
            fault(name + ": " + error);
    }
}

// The module holds bitmaps, sounds and its version, nothing else.
void check_types(HMODULE module) {
    std::set<std::string> types;
    EnumResourceTypesA(module, add_type, LONG_PTR(&types));
    std::set<std::string> wanted = {type_name(RT_BITMAP), "WAVE", type_name(RT_VERSION)};
    // Sets are compared, so the order of enumeration does not matter, but a missing type fails
    // just as an extra one does.
    if (types != wanted) {
        std::string listed;
        for (const std::string& type : types)
            listed += " " + type;
        fault("resource types" + listed + ", not #2 (bitmaps), WAVE and #16 (version)");
    }
}

// The value found points into info, so it is copied into a string of its own. A failed lookup
// gives "(none)", which then shows up as the found text in the fault message.
std::string query_string(const std::vector<char>& info, const std::string& path) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), path.c_str(), &value, &length) || !value)
        return "(none)";
    return std::string(static_cast<const char*>(value));
}

void check_version_numbers(const std::vector<char>& info) {
    void* value = nullptr;
    UINT length = 0;
    // The path "\\" selects the fixed block at the root. Its length is tested before the cast so
    // that the fields are not read past a short block.
    if (!VerQueryValueA(info.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
        fault("the version resource has no fixed file information");
        return;
    }
    auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    if (fixed->dwFileVersionMS != expected::version_high ||
        fixed->dwFileVersionLS != expected::version_low)
        fault("the file version is not 1.0.0.0");
    if (fixed->dwProductVersionMS != expected::version_high ||
        fixed->dwProductVersionLS != expected::version_low)
        fault("the product version is not 1.0.0.0");
}

void check_translation(const std::vector<char>& info) {
    void* value = nullptr;
    UINT length = 0;
    const uint16_t* wanted = expected::version_translation;
    // One pair is two 16-bit words, a language and a code page, hence 4 bytes; a second pair would
    // make it 8 and fail. The order of the conditions matters: the words are read only once the
    // lookup and the length have passed.
    if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", &value, &length) ||
        length != 4 || static_cast<const uint16_t*>(value)[0] != wanted[0] ||
        static_cast<const uint16_t*>(value)[1] != wanted[1])
        fault("the translation is not the one pair 0x0409, 0x04B0");
}

void check_version(HMODULE module, const char* path) {
    check_language(module, RT_VERSION, 1, "the version resource");
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    std::vector<char> info(size);
    // A size of 0 means there is nothing to read, and it is tested first so that
    // GetFileVersionInfoA is not called with an empty buffer. The return skips the checks that
    // need the buffer.
    if (size == 0 || !GetFileVersionInfoA(path, 0, size, info.data())) {
        fault("no version information");
        return;
    }
    check_version_numbers(info);
    check_translation(info);
    for (const expected::VersionString& string : expected::version_strings) {
        std::string found = query_string(
            info, std::string("\\StringFileInfo\\") + expected::version_block + "\\" + string.name);
        if (found != string.value)
            fault(std::string(string.name) + " is \"" + found + "\", not \"" + string.value + "\"");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: resource_check MODULE\n");
        return 2;
    }
    // Loading as a data file maps the module without running its DllMain or loading the libraries
    // it imports, which is enough to read resources.
    HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        std::printf("resource_check: %s: cannot load (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    check_types(module);
    check_bitmaps(module);
    check_sounds(module);
    // The version calls open the file by its path instead of using the module handle, so both are
    // passed.
    check_version(module, argv[1]);
    FreeLibrary(module);
    std::printf("resource_check: %s: %d fault%s\n", argv[1], faults, faults == 1 ? "" : "s");
    return faults == 0 ? 0 : 1;
}
