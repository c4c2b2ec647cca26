/*
 * Turns a finished survey of gauges into one Markdown page, written front to back to a stream. The
 * entry point first checks the family tables against the surveyed gauges, then writes the
 * introduction, the index by family, the parameter key tables and one section per gauge. Small
 * helpers return text fragments, while the larger ones write whole blocks and end them with a
 * blank line, which Markdown needs to close a list or table. Nothing is kept between calls:
 * everything comes from the survey and the family and key tables. The links work only because
 * headings and anchors are built from the same strings.
 */
#include "reference/document.h"

#include <cctype>
#include <set>

#include "host/host_error.h"

namespace {

// The anchor a heading gets: lower case, blanks as hyphens, no punctuation
// but hyphens and underscores.
std::string anchor(const std::string& heading) {
    // "Radio_NAV1" gives "radio_nav1", and "Parameter strings" gives "parameter-strings". Each
    // blank becomes its own hyphen, so two in a row give two.
    std::string slug;
    for (char c : heading) {
        // The casts to unsigned char matter: isalnum and tolower are undefined for negative
        // values, which a plain char can hold in text beyond ASCII.
        if (c == ' ') slug += '-';
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return slug;
}

// A bare bar would end the table cell early and shift the columns after it, so "a|b" becomes
// "a\|b". Apply it to text once only, or the backslashes pile up.
std::string cell(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    return escaped;
}

// Joins with commas; `none` stands in only when the list has no items at all. The separator
// depends on the text so far, so empty items at the front leave no comma behind.
std::string joined(const std::vector<std::string>& items, const std::string& none) {
    if (items.empty()) return none;
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a use is added. The empty string covers values outside the enumeration.
const char* use_name(TokenUse use) {
    switch (use) {
    case TokenUse::element: return "element";
    case TokenUse::looked_up: return "looked up";
    case TokenUse::tooltip: return "tooltip";
    }
    return "";
}

// Each token is followed by its uses in the order the survey holds them, for example "24 (element,
// tooltip)".
std::string token_list(const GaugeSurvey& gauge) {
    std::vector<std::string> tokens;
    for (const auto& [token, uses] : gauge.tokens) {
        std::vector<std::string> names;
        for (TokenUse use : uses) names.push_back(use_name(use));
        tokens.push_back(std::to_string(token) + " (" + joined(names, "") + ")");
    }
    return joined(tokens, "none");
}

std::string key_event_list(const GaugeSurvey& gauge) {
    std::vector<std::string> events;
    for (const std::string& event : gauge.key_events) {
        // Each entry must be a name, a blank and a value. Only the first blank splits it, so
        // "65837 0" reads "65837 (value 0)" and later blanks stay in the value.
        size_t blank = event.find(' ');
        events.push_back(event.substr(0, blank) + " (value " + event.substr(blank + 1) + ")");
    }
    return joined(events, "none");
}

// Finds the family by exact name. When the page is written through write_reference, check_families
// has already proved that a match exists, so the throw serves callers that come here without that
// check.
std::string family_of(const std::string& gauge) {
    for (const GaugeFamily& family : gauge_families())
        for (const std::string& name : family.gauges)
            if (name == gauge) return family.title;
    throw HostError("gauge " + gauge + " belongs to no family of reference/tables.cpp");
}

// Requires the family tables and the survey to name the same gauges, each listed once. Without
// this a gauge left out of the tables would drop out of the index unnoticed, because write_index
// prints only names found in both. The first mismatch throws.
void check_families(const Reference& reference) {
    std::set<std::string> catalogue;
    for (const GaugeSurvey& gauge : reference.gauges) catalogue.insert(gauge.name);
    std::set<std::string> listed;
    for (const GaugeFamily& family : gauge_families())
        for (const std::string& name : family.gauges) {
            if (!catalogue.count(name))
                throw HostError("reference/tables.cpp lists " + name + ", which the catalogue lacks");
            // `listed` spans all families, so a name repeated in a second family is caught as well
            // as one repeated within the same family.
            if (!listed.insert(name).second)
                throw HostError("reference/tables.cpp lists " + name + " twice");
        }
    for (const std::string& name : catalogue)
        if (!listed.count(name))
            throw HostError("gauge " + name + " belongs to no family of reference/tables.cpp");
}

// The link to #parameter-strings is fixed text and must match the heading that
// write_parameter_keys writes. The manoeuvre lines are indented by two blanks to nest under the
// last bullet, "Pictures", so that bullet has to stay last.
void write_introduction(std::ostream& out, const Reference& reference) {
    out << "# Tarvane gauge reference\n\n"
           "The " << reference.gauges.size() << " gauges of `Tarvane.gau`, as a panel "
           "configuration names them (`gaugeNN=Tarvane!NAME, x, y, width, height, parameter "
           "string`). This page is written by `make docs` from the module itself and must not be "
           "edited by hand: the generator loads the module through gaugehost's core, as the "
           "simulator does, reads each gauge's declaration, and reports what the host observes "
           "while it runs the gauge through a standard script: installed without a parameter "
           "string, one update (the picture at rest), then at the centre of every click area a "
           "left, right, repeat and drag click, each followed by an update, and the tooltip there. "
           "No token is set, so values and tooltips are those of a panel at rest.\n\n"
           "For each gauge:\n\n"
           "- **Default width**: the width it takes when its panel line gives none, in the "
           "window's `size_mm` units; the height follows from its picture's aspect.\n"
           "- **Parameter string**: the keys it reads, observed by running it with each key "
           "(see [Parameter strings](#parameter-strings)).\n"
           "- **Tokens read**: the simulator's token variables, by number: through an element "
           "(element), looked up while it runs (looked up), or as a tooltip's argument "
           "(tooltip).\n"
           "- **Key events sent**, **windows toggled** and **sounds played** (by resource "
           "number) during the standard script.\n"
           "- **Mouse areas**: boxes in the gauge's pixels (x, y, width × height). Regions "
           "carry tooltips (a region's own, where no region inside it speaks instead); the "
           "click areas inside them take the clicks listed, the standard clicks at their "
           "centre sent what is shown, and a click area's tooltip is the one shown at its "
           "centre. A fixed or formatted text stands in quotes; where a gauge names one of the "
           "simulator's own texts by its number, our description of the control stands "
           "instead, the number beside it (`help N`).\n"
           "- **Pictures**: at rest, and in each manoeuvre that shows it:\n\n";
    for (const ManoeuvreSet& set : reference.manoeuvres)
        out << "  - `" << set.name << "`: " << set.title << " (`examples/" << set.name
            << ".gsc`).\n";
    out << '\n';
}

void write_index(std::ostream& out, const Reference& reference) {
    out << "## Index\n\n";
    for (const GaugeFamily& family : gauge_families()) {
        out << "### " << family.title << "\n\n";
        // With the gauges in the outer loop, entries within a family follow the survey's order,
        // the same as the sections further down, and not the order of the family table.
        for (const GaugeSurvey& gauge : reference.gauges)
            for (const std::string& name : family.gauges)
                if (name == gauge.name)
                    out << "- [" << name << "](#" << anchor(name) << "), width " << gauge.width
                        << '\n';
        out << '\n';
    }
}

// A reader is matched by the address of its key set, not by contents. `set` must therefore be the
// very object the survey points to; a copy would find no readers.
std::vector<std::string> readers_of(const Reference& reference, const ParameterKeySet& set) {
    std::vector<std::string> names;
    for (const GaugeSurvey& gauge : reference.gauges) {
        auto reader = reference.readers.find(gauge.name);
        if (reader != reference.readers.end() && reader->second.set == &set)
            names.push_back("[" + gauge.name + "](#" + anchor(gauge.name) + ")");
    }
    return names;
}

// Both the heading and the links to it in parameter_text take their text from here, so a change of
// wording keeps them in step.
std::string set_heading(const ParameterKeySet& set) {
    return "Keys of " + std::string(set.readers);
}

void write_parameter_keys(std::ostream& out, const Reference& reference) {
    // "Three kinds" is fixed text, while the tables below follow parameter_key_sets(); adding or
    // removing a set means changing this sentence too.
    out << "## Parameter strings\n\n"
           "A panel line's text after its fifth comma reaches the gauge as its parameter "
           "string. Three kinds of gauge read one; every other gauge ignores it.\n\n";
    for (const ParameterKeySet& set : parameter_key_sets()) {
        out << "### " << set_heading(set) << "\n\n"
            << "Read by " << joined(readers_of(reference, set), "no gauge") << ". "
            << set.rules << " Example: `" << set.example << "`.\n\n"
            << "| Key | Meaning |\n|---|---|\n";
        for (const ParameterKey& key : set.keys)
            out << "| `" << key.key << "` | " << cell(key.meaning) << " |\n";
        out << '\n';
    }
}

std::string box_text(const PixBox& box) {
    return "(" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") " +
           std::to_string(box.w) + " × " + std::to_string(box.h);
}

// Depth counts from 1 for an outermost area. A region at depth 1 with box (0, 0) 300 × 100 in a
// 300 × 100 gauge is "whole gauge"; the same box at depth 2 is "region inside a region". Being
// clickable outranks both.
std::string area_kind(const AreaSurvey& area, const GaugeSurvey& gauge) {
    if (area.clickable) return "click area";
    bool whole = area.box.x == 0 && area.box.y == 0 && area.box.w == gauge.size.x &&
                 area.box.h == gauge.size.y;
    if (area.depth == 1 && whole) return "whole gauge";
    return area.depth == 1 ? "region" : "region inside a region";
}

// A handler takes precedence: an area with both a handler and a key event shows only the handler.
// Key event 0 counts as none.
std::string area_action(const AreaSurvey& area) {
    if (!area.clickable) return "";
    if (area.handler) return "the gauge's handler";
    if (area.key_event) return "key event " + std::to_string(area.key_event);
    return "nothing";
}

void write_mouse_areas(std::ostream& out, const GaugeSurvey& gauge) {
    if (gauge.areas.empty()) {
        out << "Mouse areas: none.\n\n";
        return;
    }
    out << "| Area | Box | Cursor | Takes | Action | Standard clicks sent | Tooltip |\n"
           "|---|---|---|---|---|---|---|\n";
    for (const AreaSurvey& area : gauge.areas)
        out << "| " << area_kind(area, gauge) << " | " << box_text(area.box) << " | "
            << cursor_name(area.cursor) << " | " << click_kinds(area.mouse_flags) << " | "
            << area_action(area) << " | " << cell(joined(area.sent, "")) << " | "
            << cell(area.tooltip) << " |\n";
    out << '\n';
}

// Builds a table with a single row, one column per picture. The two vectors run in parallel, so
// every heading pushed needs its picture pushed as well, or the row no longer fits the header.
void write_pictures(std::ostream& out, const Reference& reference, const GaugeSurvey& gauge) {
    std::vector<std::string> headings = {"At rest"};
    std::vector<std::string> pictures = {"![" + gauge.name + " at rest](pictures/" + gauge.name +
                                         ".png)"};
    // Replaces the whole list, so it must come before the loop adds the manoeuvre pictures, which
    // are still shown for such a gauge.
    if (!gauge.picture) pictures = {"(no background, so no picture)"};
    for (const ManoeuvreSet& set : reference.manoeuvres)
        for (const std::string& name : set.gauges)
            if (name == gauge.name) {
                headings.push_back("`" + set.name + "`");
                pictures.push_back("![" + gauge.name + " in " + set.name + "](pictures/" +
                                   set.name + "/" + gauge.name + ".png)");
            }
    out << "|";
    for (const std::string& heading : headings) out << ' ' << heading << " |";
    out << "\n|";
    for (size_t i = 0; i < headings.size(); ++i) out << "---|";
    out << "\n|";
    for (const std::string& picture : pictures) out << ' ' << picture << " |";
    out << "\n\n";
}

std::string key_names(const std::vector<const ParameterKey*>& keys) {
    std::vector<std::string> names;
    for (const ParameterKey* key : keys) names.push_back("`" + std::string(key->key) + "`");
    return joined(names, "");
}

// A gauge without an entry in the readers map reads no parameter string. Otherwise `reading.set`
// is dereferenced and must not be null.
std::string parameter_text(const Reference& reference, const GaugeSurvey& gauge) {
    auto found = reference.readers.find(gauge.name);
    if (found == reference.readers.end()) return "none read";
    const ParameterReading& reading = found->second;
    std::string heading = set_heading(*reading.set);
    std::string text = key_names(reading.keys) + ", as [" + heading + "](#" + anchor(heading) +
                       ") says";
    // Idle keys are named a second time, after the link, so the sentence reads on from the keys
    // listed before it.
    if (!reading.idle.empty())
        text += "; " + key_names(reading.idle) + " changes nothing on this gauge";
    return text;
}

void write_gauge(std::ostream& out, const Reference& reference, const GaugeSurvey& gauge) {
    out << "## " << gauge.name << "\n\n"
        << family_of(gauge.name) << ". Default width " << gauge.width;
    // The pixel size is given only along with a picture; the default width is always given.
    if (gauge.picture) out << "; picture " << gauge.size.x << " × " << gauge.size.y << " pixels";
    out << ".\n\n";
    write_pictures(out, reference, gauge);
    out << "- Parameter string: " << parameter_text(reference, gauge) << ".\n"
        << "- Tokens read: " << token_list(gauge) << ".\n"
        << "- Key events sent: " << key_event_list(gauge) << ".\n"
        << "- Windows toggled: " << joined(gauge.windows, "none") << ".\n"
        << "- Sounds played: " << joined(gauge.sounds, "none") << ".\n\n";
    write_mouse_areas(out, gauge);
}

}  // namespace

void write_reference(std::ostream& out, const Reference& reference) {
    // This has to come first: a mismatch then throws before anything reaches the stream, and
    // family_of can rely on finding each gauge later.
    check_families(reference);
    write_introduction(out, reference);
    write_index(out, reference);
    write_parameter_keys(out, reference);
    for (const GaugeSurvey& gauge : reference.gauges) write_gauge(out, reference, gauge);
}
