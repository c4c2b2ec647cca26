#include "host/panel_host.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "host/element_values.h"
#include "host/host_error.h"
#include "host/module_resources.h"
#include "host/text.h"
#include "module/elements.h"

static constexpr uint32_t module_id = 0x13;
static constexpr double updates_per_second = 18;

// The services table offers plain functions, so they reach the host that
// attached last; the simulator has one panel system per process too.
static PanelHost* attached_host = nullptr;

static int32_t GAUGE_CALL service_window_toggle(uint32_t window) {
    if (attached_host) attached_host->toggle_window(window);
    return 1;
}

static uint32_t GAUGE_CALL service_trigger_key_event(uint32_t event, uint32_t value) {
    if (attached_host) attached_host->send_key_event(event, value);
    return 0;
}

static void GAUGE_CALL service_look_up_var(ModuleVar* var) {
    if (attached_host && var) attached_host->look_up(*var);
}

PanelHost::PanelHost() : audio_(events_, [this] { return now(); }) {
    services_.panel_window_toggle = service_window_toggle;
    services_.trigger_key_event = service_trigger_key_event;
    services_.initialize_var = service_look_up_var;
    services_.lookup_var = service_look_up_var;
}

PanelHost::PanelHost(std::ostream& transcript) : PanelHost() {
    events_.subscribe(transcript_.emplace(transcript));
}

PanelHost::~PanelHost() {
    if (attached_) detach();
}

void PanelHost::attach(const ModuleBinding& module) {
    if (!module.linkage || module.linkage->id != module_id)
        throw HostError("the module's Linkage does not begin with module id 0x13");
    if (!module.imports || module.imports->panels.id != import_panels_id)
        throw HostError("the module's ImportTable does not begin with the panels entry 0x0F");
    module_ = module;
    resources_ = std::make_unique<ModuleResources>(module_);
    audio_.attach(module_.native_hooks);
    attached_host = this;
    module_.imports->panels.services = &services_;
    attached_ = true;
    if (module_.linkage->init) module_.linkage->init();
}

// Each instance ends as kill ends it, without taking it out of the list
// one by one.
void PanelHost::detach() {
    for (std::unique_ptr<Instance>& instance : instances_) {
        call_gauge(*instance, service_pre_kill, 0);
        instance.reset();
    }
    instances_.clear();
    by_name_.clear();
    if (module_.linkage->deinit) module_.linkage->deinit();
    attached_ = false;
    resources_.reset();
    audio_.detach();
    if (attached_host == this) attached_host = nullptr;
}

std::vector<const GaugeHeader*> PanelHost::catalogue() const {
    std::vector<const GaugeHeader*> gauges;
    if (!attached_) return gauges;
    for (GaugeHeader* const* gauge = linkage_gauges(module_.linkage); *gauge; ++gauge)
        gauges.push_back(*gauge);
    return gauges;
}

Instance& PanelHost::install(std::string_view gauge, std::string name,
                             std::optional<std::string> parameters) {
    const GaugeHeader* declaration = nullptr;
    for (const GaugeHeader* header : catalogue())
        if (!declaration && header->name && header->name == gauge) declaration = header;
    if (!declaration) throw HostError("unknown gauge '" + std::string(gauge) + "'");
    if (find(name)) throw HostError("an instance named '" + name + "' is live already");
    instances_.push_back(std::make_unique<Instance>(*declaration, std::move(name),
                                                    std::move(parameters)));
    Instance& instance = *instances_.back();
    by_name_.emplace(instance.name(), &instance);
    instance.header()->size = gauge_size(instance);
    reinstall(instance);
    return instance;
}

// A gauge is as large as its root bitmap, its background, as the simulator
// sizes it. A gauge whose root bitmap the module lacks keeps the size (0, 0):
// its whole-gauge regions then reach as far as a point can.
PixPoint PanelHost::gauge_size(Instance& instance) {
    ElementHeader* root = chain_element(instance.header(), 1);
    const Bitmap* background = root ? resources_->bitmap(root->bitmap) : nullptr;
    return background ? PixPoint{background->width, background->height} : PixPoint{0, 0};
}

void PanelHost::reinstall(Instance& instance) {
    call_gauge(instance, service_pre_install, module_.resource_module);
}

void PanelHost::kill(Instance& instance) {
    call_gauge(instance, service_pre_kill, 0);
    by_name_.erase(instance.name());
    std::erase_if(instances_, [&](const auto& live) { return live.get() == &instance; });
}

Instance* PanelHost::find(std::string_view name) {
    auto found = by_name_.find(name);
    return found == by_name_.end() ? nullptr : found->second;
}

void PanelHost::call_gauge(Instance& instance, int32_t service, uintptr_t extra) {
    GaugeHeader* header = instance.header();
    if (header->callback) header->callback(header, service, extra);
}

void PanelHost::wait(double seconds) {
    waited_ += seconds;
    if (real_time_) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double PanelHost::now() const {
    return double(updates_) / updates_per_second + waited_;
}

// What an element does while its failure keys are as they are: the first
// failed binding's action. Nothing has failed nearly always, which spares the
// look-up per binding.
inline uint32_t PanelHost::failure_action(const ElementHeader& element) const {
    if (failed_.empty()) [[likely]]
        return fail_action_none;
    const FailureRecord* failure = failed_binding(element);
    return failure ? failure->action : fail_action_none;
}

// Whether an element with these values draws, its failure aside: an icon
// only for a frame it has.
template <class Element>
static bool values_draw(const Element&, const double*) {
    return true;
}

static bool values_draw(const Icon& icon, const double* value) {
    return icon_draws(value[0], icon.frames);
}

// The token numbers are read when the element's turn comes, so a callback
// that switched its element to another token at the last update is served
// that token now. A failed element keeps its values (freeze) or takes 0 on
// every axis (zero), and is not drawn (no draw).
template <class Element, ElementKind Kind>
inline void PanelHost::update_as(ElementState& state) {
    Element& element = *element_as<Element>(state.element);
    AxisValues<Kind> taken;
    take_values(tokens_, element, taken);
    uint32_t action = failure_action(*state.element);
    if (action != fail_action_freeze)
        for (int axis = 0; axis < value_axes(Kind); ++axis)
            state.value[axis] = action == fail_action_zero ? 0 : taken[axis];
    state.drawn = action != fail_action_no_draw && !(state.element->flags & draw_hidden) &&
                  values_draw(element, state.value);
}

// Each element by its kind; a static image takes no value, only whether it
// draws.
inline void PanelHost::update_element(ElementState& state) {
    ElementHeader* element = state.element;
    switch (element->kind) {
    case ElementKind::static_image:
        state.drawn = failure_action(*element) != fail_action_no_draw &&
                      !(element->flags & draw_hidden);
        break;
    case ElementKind::needle: update_as<Needle, ElementKind::needle>(state); break;
    case ElementKind::string: update_as<StringElement, ElementKind::string>(state); break;
    case ElementKind::slider: update_as<Slider, ElementKind::slider>(state); break;
    case ElementKind::icon: update_as<Icon, ElementKind::icon>(state); break;
    case ElementKind::moving_image:
        update_as<MovingImage, ElementKind::moving_image>(state);
        break;
    case ElementKind::sprite: update_as<Sprite, ElementKind::sprite>(state); break;
    }
}

inline void PanelHost::update_instance(Instance& instance) {
    call_gauge(instance, service_pre_update, 0);
    for (ElementState& state : instance.elements()) update_element(state);
}

void PanelHost::update() {
    for (auto& instance : instances_) update_instance(*instance);
    ++updates_;
}

double PanelHost::refresh(ModuleVar& var) const {
    return refreshed(tokens_, var);
}

const FailureRecord* PanelHost::failed_binding(const ElementHeader& element) const {
    for (const FailureRecord* record = element.failures; record && record->key != 0; ++record)
        if (failed_.count(record->key)) return record;
    return nullptr;
}

void PanelHost::fail(uint32_t key) {
    failed_.insert(key);
}

void PanelHost::repair(uint32_t key) {
    failed_.erase(key);
}

bool PanelHost::has_size(const GaugeHeader& header) {
    return header.size.x > 0 && header.size.y > 0;
}

// A gauge of unknown size reaches as far right and down as a point can.
PixBox PanelHost::gauge_box(const GaugeHeader& header) {
    if (has_size(header)) return {0, 0, header.size.x, header.size.y};
    return {0, 0, INT32_MAX, INT32_MAX};
}

// The pilot clicks a gauge only where it shows, so a point outside a gauge
// of known size hits nothing, even inside a child box that reaches beyond it.
std::optional<MouseChild> PanelHost::area_at(Instance& instance, PixPoint point, ClickKind kind) {
    const GaugeHeader& header = *instance.header();
    if (has_size(header) && !box_contains(gauge_box(header), point)) return std::nullopt;
    return hit_child(map_mouse_areas(header.mouse, gauge_box(header)), point, kind);
}

bool PanelHost::takes_click(Instance& instance, PixPoint point, ClickKind kind) {
    return area_at(instance, point, kind).has_value();
}

// A drag follows the held area wherever the pointer goes.
void PanelHost::click(Instance& instance, PixPoint point, ClickKind kind) {
    std::optional<MouseChild> target;
    if (kind == ClickKind::drag && instance.left_clicked) {
        if (instance.held && admits(instance.held->area->flags, kind)) target = instance.held;
    } else {
        target = area_at(instance, point, kind);
    }
    if (kind == ClickKind::left) {
        instance.left_clicked = true;
        instance.held = target;
    }
    if (target) press(instance, *target, point, kind);
}

void PanelHost::press(Instance& instance, const MouseChild& child, PixPoint point,
                      ClickKind kind) {
    MouseRect* area = child.area;
    if (area->action.handler) {
        ClickRecord record{};
        record.point = {point.x - child.box.x, point.y - child.box.y};
        record.gauge = instance.header();
        record.area = area;
        area->action.handler(&record, click_flags(kind));
    } else if (area->event != 0) {
        send_key_event(area->event, 0);
    }
}

Tooltip PanelHost::tooltip(Instance& instance, PixPoint point) {
    MouseMap map = map_mouse_areas(instance.header()->mouse, gauge_box(*instance.header()));
    const MouseRegion* region = tooltip_region(map, point);
    if (!region) return {};
    const MouseRect* entry = region->tooltip;
    if (!entry) return {Tooltip::Form::help, "", region->parent->help_id};
    if (!entry->action.text) return {Tooltip::Form::help, "", entry->help_id};
    if (entry->event == 0 || !entry->args) return {Tooltip::Form::text, entry->action.text, 0};
    std::string text = format_inserts(entry->action.text, entry->event, [&](size_t index) {
        return tooltip_argument(instance, entry->args[index]);
    });
    return {Tooltip::Form::text, text, 0};
}

double PanelHost::tooltip_argument(Instance& instance, TooltipArg& argument) {
    double token = refresh(argument.var);
    if (!argument.numeric_fn) return token;
    return argument.numeric_fn(token, 0, nullptr, &argument.var, instance.header());
}

void PanelHost::send_key_event(uint32_t event, uint32_t value) {
    events_.publish(KeyEvent{event, value});
}

void PanelHost::toggle_window(uint32_t window) {
    events_.publish(WindowToggle{window});
}

void PanelHost::look_up(ModuleVar& var) const {
    events_.publish(TokenLookup{var.id});
    tokens_.fill(var);
}
