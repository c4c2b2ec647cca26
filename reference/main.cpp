// gauge-reference: writes the gauge reference, DIR/gauges.md with its
// pictures under DIR/pictures/, from the module as the host observes it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/exit_status.h"
#include "host/host_error.h"
#include "host/loader.h"
#include "host/panel_host.h"
#include "reference/document.h"
#include "reference/parameters.h"

// Reads the command line, lists the module's gauges, surveys them one by one and hands the
// collected results to write_reference. The surveys come first because the search for parameter
// readers takes them as its baseline. Pictures are written to disk along the way, the document
// last of all. Errors travel as exceptions up to main, which turns them into exit statuses.
static constexpr const char* usage_line =
    "usage: gauge-reference [--module PATH] DIR [MANOEUVRE.gsc]...\n";

struct Arguments {
    std::optional<std::string> module;
    std::optional<std::string> dir;
    std::vector<std::string> manoeuvres;
};

static Arguments parse_arguments(int argc, char** argv) {
    Arguments arguments;
    // Words are sorted by position: the first bare word is the directory, later ones are manoeuvre
    // scripts. A lone "-" is a bare word too, since an option needs more than one character.
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--module") {
            arguments.module = option_value(argc, argv, i, "a path");
        } else if (word.size() > 1 && word[0] == '-') {
            throw HostError("unknown option '" + word + "'");
        } else if (!arguments.dir) {
            arguments.dir = word;
        } else {
            arguments.manoeuvres.push_back(word);
        }
    }
    if (!arguments.dir) throw HostError("no output directory given");
    return arguments;
}

static std::vector<std::string> catalogue_names(const std::string& module_path) {
    ModuleLibrary library(module_path);
    std::ostringstream events;
    PanelHost host(events);
    host.attach(library.binding());
    // The names are copied into strings because the library and the host both end with this
    // function. A header without a name yields an empty string.
    std::vector<std::string> names;
    for (const GaugeHeader* header : host.catalogue())
        names.push_back(header->name ? header->name : "");
    return names;
}

static void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing flushes the buffer, so the test below also catches a write that fails only at that
    // point. A file that could not be opened fails the same test.
    file.close();
    if (!file) throw HostError("cannot write " + path.string());
}

static int generate(const std::string& module_path, const Arguments& arguments) {
    std::filesystem::path dir = *arguments.dir;
    std::filesystem::path pictures = dir / "pictures";
    // This creates the output directory as well, as the parent of the pictures, and accepts
    // directories that already exist.
    std::filesystem::create_directories(pictures);
    Reference reference;
    for (const std::string& name : catalogue_names(module_path)) {
        reference.gauges.push_back(survey_gauge(module_path, name, std::nullopt, true));
        // The reference holds only until the next push_back, which may move the vector's elements.
        const GaugeSurvey& gauge = reference.gauges.back();
        if (gauge.picture) write_png(*gauge.picture, (pictures / (name + ".png")).string());
    }
    reference.readers = observe_parameter_readers(module_path, reference.gauges);
    for (const std::string& script : arguments.manoeuvres)
        reference.manoeuvres.push_back(draw_manoeuvre(module_path, script, pictures.string()));
    // The text is built in memory first, so a HostError from write_reference leaves an earlier
    // gauges.md as it was.
    std::ostringstream document;
    write_reference(document, reference);
    write_file(dir / "gauges.md", document.str());
    return status_done;
}

int main(int argc, char** argv) {
    Arguments arguments;
    // Parsing has a try block of its own so that only a bad command line prints the usage and
    // returns status_bad.
    try {
        arguments = parse_arguments(argc, argv);
    } catch (const HostError& error) {
        std::cerr << "gauge-reference: " << error.what() << '\n' << usage_line;
        return status_bad;
    }
    try {
        return generate(arguments.module.value_or(default_module_path()), arguments);
    } catch (const HostError& error) {
        std::cerr << "gauge-reference: " << error.what() << '\n';
        return status_failure;
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "gauge-reference: " << error.what() << '\n';
        return status_failure;
    }
}
