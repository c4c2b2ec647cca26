// The records through which the simulator and a gauge module meet: gauge
// header, element records, mouse areas, token variables, nonlinearity
// entries, failure records, the panel services table, the linkage and the
// import table. On the 32-bit Windows build they keep the simulator's binary
// layout (everything packed to 4 bytes, callbacks stdcall); the asserts at the
// end guard it. The native build lays them out naturally and nothing may rely
// on absolute offsets there.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define TARVANE_WIN32 1
#define GAUGE_CALL __attribute__((stdcall))
#else
#define GAUGE_CALL
#endif

#ifdef TARVANE_WIN32
#pragma pack(push, 4)
#endif

struct PixPoint {
    int32_t x;
    int32_t y;
};

struct PixBox {
    int32_t x;
    int32_t y;
    int32_t w;
    int32_t h;
};

struct GaugeHeader;
struct ElementHeader;
struct MouseRect;

// A token's value as the simulator fills it: a double in all 8 bytes, or a
// 32-bit integer in the first 4 with the other 4 zero.
union TokenValue {
    double d;
    uint32_t u;
    uint8_t bytes[8];
};

struct ModuleVar {
    uint32_t id;              // token number, 0 for none
    void* storage;            // host's
    uint32_t storage_type;    // host's
    TokenValue value;
    TokenValue previous;      // host's
};

// The simulator's failure keys and the actions an element takes while its key
// is failed.
enum FailureKey : uint32_t {
    fail_none = 0,
    fail_engine = 2,
    fail_pitot_static = 3,
    fail_airspeed = 6,
    fail_attitude = 8,
    fail_magnetic_compass = 12,
    fail_vor1 = 14,
    fail_vor2 = 15,
    fail_turn_coordinator = 18,
    fail_vertical_speed = 19,
    fail_electrical_panels = 20,
    fail_electrical_avionics = 21,
};

enum FailureAction : uint32_t {
    fail_action_none = 0,
    fail_action_freeze = 1,
    fail_action_zero = 2,
    fail_action_no_draw = 3,
};

struct FailureRecord {
    uint32_t key;             // 0 ends a list
    uint32_t action;
    void* reserved;
};

struct Nonlinearity {
    PixPoint point;           // the gauge pixel the needle points at ...
    double value;             // ... for this value
    double angle = 0;         // declared 0; the host fills it in degrees
};

enum class ElementKind : uint32_t {
    static_image = 0,
    needle = 1,
    string = 2,
    slider = 3,
    icon = 4,
    moving_image = 5,
    sprite = 6,
};

// Draw flags. The simulator gives 0x1, 0x2, 0x4, 0x80 and 0x4000 their
// drawing meaning; the two high bits are the ones the module sets at run time.
enum DrawFlag : uint32_t {
    draw_transparent = 0x1,
    draw_hidden = 0x40000000,
    draw_lit = 0x4000,
    draw_refresh = 0x80000000,
};

struct ElementHeader {
    ElementKind kind;
    int32_t bitmap;           // resource id; -1 for string elements
    PixPoint position;        // in background pixels, from its top-left
    PixPoint previous_position;  // host's
    PixPoint offset;          // needle pivot, sprite texture centre
    GaugeHeader* gauge;       // host's: the instance the element belongs to
    ElementHeader* previous;  // host's
    ElementHeader** children; // null-ended list, or null
    FailureRecord* failures;  // list ended by key 0, or null
    uint32_t flags;
    uint32_t special_flags;
    uint32_t reserved;
};

template <class Element>
using ValueFn = double(GAUGE_CALL*)(Element* element);
using TokenFn = double(GAUGE_CALL*)(ModuleVar* var);
using HostFn = void*;         // host-side slots the module leaves null

struct StaticImage {
    ElementHeader header;
    uint8_t host[36];
};

struct Needle {
    ElementHeader header;
    ModuleVar var;
    TokenFn token_fn;
    HostFn display_fn;
    HostFn angle_fn;
    HostFn lag_fn;
    PixPoint reference;
    Nonlinearity* table;
    uint32_t table_size;
    int32_t max_degrees_per_tick;
    uint8_t host[100];
    ValueFn<Needle> value_fn;
    PixPoint save_size;
};

struct StringElement {
    ElementHeader header;
    ModuleVar vars[3];
    double saved[3];
    TokenFn token_fns[3];
    HostFn source_fn;
    char* text;               // the host's buffer: max_chars characters and a zero
    char* old_text;
    PixPoint box;
    uint8_t host_a[8];
    uint32_t foreground;      // 0x00BBGGRR
    uint32_t background;
    uint32_t highlight;
    uint8_t host_b[28];
    char font[32];
    int32_t weight;
    uint8_t charset;
    uint8_t pad[3];
    uint32_t format;
    uint16_t max_chars;
    uint16_t char_width;
    int16_t selection_start;
    int16_t selection_end;
    void* selection_list;
    int32_t host_c;
    int32_t char_height;
    ValueFn<StringElement> value_fn;
    int32_t use_user_color;
    uint32_t user_color;
};

struct Slider {
    ElementHeader header;
    ModuleVar x_var;
    TokenFn x_token_fn;
    double x_scale;
    HostFn x_lag_fn;
    ModuleVar y_var;
    TokenFn y_token_fn;
    double y_scale;
    HostFn y_lag_fn;
    uint8_t host[20];
    ValueFn<Slider> x_value_fn;
    ValueFn<Slider> y_value_fn;
    double previous_x;
    double previous_y;
};

struct Icon {
    ElementHeader header;
    ModuleVar var;
    TokenFn token_fn;
    int32_t switch_type;
    uint32_t switch_count;
    double scale;
    int32_t frame_offset;
    uint32_t frames;
    uint32_t current_frame;   // host's
    uint32_t destination_frame;  // host's
    uint8_t host[8];
    ValueFn<Icon> value_fn;
    uint32_t reserved;
};

struct MovingImage {
    ElementHeader header;
    ModuleVar x_var;
    TokenFn x_token_fn;
    double min_x;
    double max_x;
    HostFn x_lag_fn;
    ModuleVar y_var;
    TokenFn y_token_fn;
    double min_y;
    double max_y;
    HostFn y_lag_fn;
    uint8_t host[80];
    ValueFn<MovingImage> x_value_fn;
    ValueFn<MovingImage> y_value_fn;
    double previous_x;
    double previous_y;
};

struct Sprite {
    ElementHeader header;
    ModuleVar x_var;
    TokenFn x_token_fn;
    double x_scale;
    ModuleVar y_var;
    TokenFn y_token_fn;
    double y_scale;
    ModuleVar rotation_var;
    TokenFn rotation_token_fn;
    double rotation_scale;    // degrees per unit of the rotation value
    float texture_scale_x;
    float texture_scale_y;
    uint8_t host[128];
    ValueFn<Sprite> x_value_fn;
    ValueFn<Sprite> y_value_fn;
    ValueFn<Sprite> rotation_value_fn;
    double previous_x;
    double previous_y;
    double previous_rotation;
};

// Mouse areas.
enum class MouseKind : uint32_t {
    end = 0,
    parent = 1,
    child = 2,
    end_parent = 3,
    tooltip = 4,
};

enum Cursor : int32_t {
    cursor_none = -1,
    cursor_normal = 0,
    cursor_up = 1,
    cursor_down = 2,
    cursor_left = 3,
    cursor_right = 4,
    cursor_hand = 5,
};

enum MouseFlag : uint32_t {
    mouse_left = 0x20000000,
    mouse_right = 0x80000000,
    mouse_repeat = 0x00200000,
    mouse_drag = 0x00800000,
};

struct ClickRecord {
    PixPoint point;           // relative to the area's box
    GaugeHeader* gauge;
    MouseRect* area;
    PixPoint screen;          // the successor's; not relied on
    uint32_t reserved;
};

using MouseHandler = int32_t(GAUGE_CALL*)(ClickRecord* click, uint32_t mouse_flags);
using TooltipFn = double(GAUGE_CALL*)(double number, uint32_t id, const char* text,
                                      ModuleVar* var, GaugeHeader* gauge);

struct TooltipArg {
    ModuleVar var;
    double scale;
    void* numeric_table;
    uint32_t numeric_table_size;
    void* id_table;
    uint32_t id_table_size;
    void* string_table;
    uint32_t string_table_size;
    TooltipFn numeric_fn;
    HostFn id_fn;
    HostFn string_fn;
};

// A child area holds a key event or a handler; a tooltip entry holds its text
// in the handler field and, for a text with arguments, the argument count in
// the key event field and the argument records in the data field.
union MouseAction {
    MouseHandler handler;
    const char* text;
};

struct MouseRect {
    MouseKind kind;
    PixBox box;
    int32_t cursor;
    uint32_t help_id;
    uint32_t flags;
    uint32_t event;
    MouseAction action;
    TooltipArg* args;
};

// Gauge header, header version 800.
using GaugeCallback = void(GAUGE_CALL*)(GaugeHeader* gauge, int32_t service, uintptr_t extra);

enum Service : int32_t {
    service_pre_install = 2,
    service_pre_update = 6,
    service_pre_kill = 12,
};

struct GaugeHeader {
    uint32_t version;         // 800
    const char* name;
    ElementHeader** elements; // {root, null}
    HostFn legacy[7];         // query, install, initialize, update, generate, draw, kill
    void* reserved_a;
    uint32_t width;           // millimetres
    uint32_t height;
    float x_adjust;
    float y_adjust;
    void* reserved_b[2];
    PixPoint position;        // host's
    void* reserved_c;
    MouseRect* mouse;
    GaugeCallback callback;
    uint32_t user_data;
    const char* parameters;   // the instance's parameter string; the host sets it
    const char* usage;
    int32_t reserved_d;
    void* reserved_e;
    PixPoint size;            // host's
    double user_area[10];
    uint32_t flags;
    void* reserved_f;
    uint8_t successor[48];    // guid, key id, five callbacks, original position
};

constexpr uint32_t gauge_header_version = 800;

// The panel services table. The module calls four of its slots; the others
// stay null in a host's table.
struct PanelServices {
    uint32_t id;
    HostFn init;
    HostFn deinit;
    uint32_t flags;
    uint32_t priority;
    uint32_t version;
    HostFn unused_a[29];
    int32_t(GAUGE_CALL* panel_window_toggle)(uint32_t window);
    uint32_t(GAUGE_CALL* trigger_key_event)(uint32_t event, uint32_t value);
    HostFn unused_b;
    void(GAUGE_CALL* initialize_var)(ModuleVar* var);
    HostFn unused_c;
    void(GAUGE_CALL* lookup_var)(ModuleVar* var);
};

struct LinkageHead {
    uint32_t id;              // 0x13
    void(GAUGE_CALL* init)();
    void(GAUGE_CALL* deinit)();
    uint32_t flags;
    uint32_t priority;
    uint32_t version;         // 0x900
};

// The exported `Linkage`: the head, then the gauge headers in catalogue order
// and a null. A host reads the list through `linkage_gauges`.
template <size_t Count>
struct ModuleLinkage {
    LinkageHead head;
    GaugeHeader* gauges[Count + 1];
};

inline GaugeHeader* const* linkage_gauges(const LinkageHead* head) {
    return reinterpret_cast<GaugeHeader* const*>(head + 1);
}

struct ImportEntry {
    uint32_t id;
    PanelServices* services;
};

constexpr uint32_t import_panels_id = 0x0F;

// The exported `ImportTable`: the panel services entry and the end entry.
struct ModuleImports {
    ImportEntry panels;
    ImportEntry end;
};

#ifdef TARVANE_WIN32
#pragma pack(pop)

#define TARVANE_AT(record, field, at) static_assert(offsetof(record, field) == (at))
static_assert(sizeof(PixPoint) == 8 && sizeof(PixBox) == 16);
static_assert(sizeof(ModuleVar) == 28);
TARVANE_AT(ModuleVar, value, 12);
TARVANE_AT(ModuleVar, previous, 20);
static_assert(sizeof(FailureRecord) == 12);
static_assert(sizeof(Nonlinearity) == 24);
TARVANE_AT(Nonlinearity, value, 8);
TARVANE_AT(Nonlinearity, angle, 16);

static_assert(sizeof(ElementHeader) == 60);
TARVANE_AT(ElementHeader, bitmap, 4);
TARVANE_AT(ElementHeader, position, 8);
TARVANE_AT(ElementHeader, offset, 24);
TARVANE_AT(ElementHeader, gauge, 32);
TARVANE_AT(ElementHeader, children, 40);
TARVANE_AT(ElementHeader, failures, 44);
TARVANE_AT(ElementHeader, flags, 48);
TARVANE_AT(ElementHeader, special_flags, 52);

static_assert(sizeof(StaticImage) == 96);

static_assert(sizeof(Needle) == 236);
TARVANE_AT(Needle, var, 60);
TARVANE_AT(Needle, token_fn, 88);
TARVANE_AT(Needle, reference, 104);
TARVANE_AT(Needle, table, 112);
TARVANE_AT(Needle, table_size, 116);
TARVANE_AT(Needle, max_degrees_per_tick, 120);
TARVANE_AT(Needle, value_fn, 224);
TARVANE_AT(Needle, save_size, 228);

static_assert(sizeof(StringElement) == 324);
TARVANE_AT(StringElement, vars, 60);
TARVANE_AT(StringElement, saved, 144);
TARVANE_AT(StringElement, token_fns, 168);
TARVANE_AT(StringElement, source_fn, 180);
TARVANE_AT(StringElement, text, 184);
TARVANE_AT(StringElement, box, 192);
TARVANE_AT(StringElement, foreground, 208);
TARVANE_AT(StringElement, background, 212);
TARVANE_AT(StringElement, highlight, 216);
TARVANE_AT(StringElement, font, 248);
TARVANE_AT(StringElement, weight, 280);
TARVANE_AT(StringElement, charset, 284);
TARVANE_AT(StringElement, format, 288);
TARVANE_AT(StringElement, max_chars, 292);
TARVANE_AT(StringElement, char_height, 308);
TARVANE_AT(StringElement, value_fn, 312);
TARVANE_AT(StringElement, user_color, 320);

static_assert(sizeof(Slider) == 192);
TARVANE_AT(Slider, x_var, 60);
TARVANE_AT(Slider, x_scale, 92);
TARVANE_AT(Slider, y_var, 104);
TARVANE_AT(Slider, y_scale, 136);
TARVANE_AT(Slider, x_value_fn, 168);
TARVANE_AT(Slider, y_value_fn, 172);
TARVANE_AT(Slider, previous_x, 176);

static_assert(sizeof(Icon) == 140);
TARVANE_AT(Icon, var, 60);
TARVANE_AT(Icon, switch_type, 92);
TARVANE_AT(Icon, switch_count, 96);
TARVANE_AT(Icon, scale, 100);
TARVANE_AT(Icon, frame_offset, 108);
TARVANE_AT(Icon, frames, 112);
TARVANE_AT(Icon, value_fn, 132);

static_assert(sizeof(MovingImage) == 268);
TARVANE_AT(MovingImage, x_var, 60);
TARVANE_AT(MovingImage, min_x, 92);
TARVANE_AT(MovingImage, max_x, 100);
TARVANE_AT(MovingImage, y_var, 112);
TARVANE_AT(MovingImage, min_y, 144);
TARVANE_AT(MovingImage, max_y, 152);
TARVANE_AT(MovingImage, x_value_fn, 244);
TARVANE_AT(MovingImage, y_value_fn, 248);
TARVANE_AT(MovingImage, previous_y, 260);

static_assert(sizeof(Sprite) == 352);
TARVANE_AT(Sprite, x_var, 60);
TARVANE_AT(Sprite, x_scale, 92);
TARVANE_AT(Sprite, y_var, 100);
TARVANE_AT(Sprite, y_scale, 132);
TARVANE_AT(Sprite, rotation_var, 140);
TARVANE_AT(Sprite, rotation_scale, 172);
TARVANE_AT(Sprite, texture_scale_x, 180);
TARVANE_AT(Sprite, texture_scale_y, 184);
TARVANE_AT(Sprite, x_value_fn, 316);
TARVANE_AT(Sprite, rotation_value_fn, 324);
TARVANE_AT(Sprite, previous_rotation, 344);

static_assert(sizeof(MouseRect) == 44);
TARVANE_AT(MouseRect, box, 4);
TARVANE_AT(MouseRect, cursor, 20);
TARVANE_AT(MouseRect, help_id, 24);
TARVANE_AT(MouseRect, flags, 28);
TARVANE_AT(MouseRect, event, 32);
TARVANE_AT(MouseRect, action, 36);
TARVANE_AT(MouseRect, args, 40);
static_assert(sizeof(ClickRecord) == 28);
TARVANE_AT(ClickRecord, gauge, 8);
TARVANE_AT(ClickRecord, area, 12);
static_assert(sizeof(TooltipArg) == 72);
TARVANE_AT(TooltipArg, scale, 28);
TARVANE_AT(TooltipArg, numeric_fn, 60);

static_assert(sizeof(GaugeHeader) == 252);
TARVANE_AT(GaugeHeader, name, 4);
TARVANE_AT(GaugeHeader, elements, 8);
TARVANE_AT(GaugeHeader, reserved_a, 40);
TARVANE_AT(GaugeHeader, width, 44);
TARVANE_AT(GaugeHeader, height, 48);
TARVANE_AT(GaugeHeader, position, 68);
TARVANE_AT(GaugeHeader, mouse, 80);
TARVANE_AT(GaugeHeader, callback, 84);
TARVANE_AT(GaugeHeader, user_data, 88);
TARVANE_AT(GaugeHeader, parameters, 92);
TARVANE_AT(GaugeHeader, size, 108);
TARVANE_AT(GaugeHeader, user_area, 116);
TARVANE_AT(GaugeHeader, flags, 196);
TARVANE_AT(GaugeHeader, successor, 204);

static_assert(sizeof(PanelServices) == 164);
TARVANE_AT(PanelServices, panel_window_toggle, 140);
TARVANE_AT(PanelServices, trigger_key_event, 144);
TARVANE_AT(PanelServices, initialize_var, 152);
TARVANE_AT(PanelServices, lookup_var, 160);

static_assert(sizeof(LinkageHead) == 24);
TARVANE_AT(ModuleLinkage<1>, gauges, 24);
static_assert(sizeof(ModuleImports) == 16);
#undef TARVANE_AT
#endif
