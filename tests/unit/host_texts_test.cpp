// Our words for the host texts the gauges name: every number a catalogue
// gauge names, on any engine and by any tooltip name a window button takes,
// has them, and the tooltip a pilot reads puts them beside the number.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "host/host_texts.h"
#include "host/loader.h"
#include "module/tooltip_window_names.h"

namespace {

// The host texts the installed copy names: its regions' help ids and its
// tooltip entries of the host-text form.
void add_named_texts(Instance& instance, std::set<uint32_t>& ids) {
    for (const MouseRect* area = instance.header()->mouse; area && area->kind != MouseKind::end;
         ++area) {
        bool names_text = area->kind == MouseKind::parent ||
                          (area->kind == MouseKind::tooltip && !area->action.text);
        if (names_text && area->help_id != 0) ids.insert(area->help_id);
    }
}

// Each gauge as declared, on each engine a parameter string's digit moves it
// to, and with each tooltip name after "h".
std::vector<std::string> parameter_strings() {
    std::vector<std::string> strings = {"1", "2", "3", "4"};
    for (const TooltipWindowName& window : tooltip_window_names)
        strings.push_back(std::string("h") + window.name);
    return strings;
}

std::set<uint32_t> texts_named_by_the_catalogue() {
    ModuleLibrary library(default_module_path());
    std::ostringstream events;
    PanelHost host(events);
    host.attach(library.binding());
    std::set<uint32_t> ids;
    for (const GaugeHeader* gauge : host.catalogue()) {
        std::vector<std::optional<std::string>> parameters = {std::nullopt};
        for (const std::string& text : parameter_strings()) parameters.push_back(text);
        for (const std::optional<std::string>& text : parameters) {
            Instance& instance = host.install(gauge->name, "surveyed", text);
            add_named_texts(instance, ids);
            host.kill(instance);
        }
    }
    host.detach();
    return ids;
}

TEST(HostTexts, EveryTextAGaugeNamesHasOurWords) {
    std::set<uint32_t> named = texts_named_by_the_catalogue();
    ASSERT_FALSE(named.empty());
    std::string missing;
    for (uint32_t id : named)
        if (!host_text(id)) missing += " " + std::to_string(id);
    EXPECT_EQ(missing, "") << "host texts without our words";
}

struct ShownCase {
    Tooltip tooltip;
    const char* shown;
};

TEST(HostTexts, APilotReadsOurWordsBesideTheNumber) {
    const ShownCase cases[] = {
        {{Tooltip::Form::help, "", 43840},
         "Panel lights switch: click to turn the panel lights on or off (help 43840)"},
        {{Tooltip::Form::help, "", 40961}, "help 40961"},
        {{Tooltip::Form::text, "Engine RPM (N2)", 0}, "Engine RPM (N2)"},
        {{Tooltip::Form::none, "", 0}, ""},
    };
    for (const ShownCase& c : cases) EXPECT_EQ(tooltip_shown(c.tooltip), c.shown);
}

}  // namespace
