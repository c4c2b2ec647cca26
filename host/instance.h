// One gauge instance: the host's private copy of the gauge's declaration
// (header, elements, child lists, failure lists, nonlinearity tables, mouse
// areas with their tooltip arguments, string buffers and the parameter
// string) and what the host drew of it at the last update. Only the copy is
// driven; the module's declaration is never written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/mouse_map.h"
#include "module/elements.h"
#include "module/host_records.h"

struct ElementState {
    ElementHeader* element;
    int axes;                 // values it takes, in axis order x, y, rotation
    double value[3];          // as drawn at the last update, by axis
    bool drawn;               // false before the first update
};

class Instance {
public:
    // Raises HostError for an element of a kind the host does not know or an
    // element tree that loops.
    Instance(const GaugeHeader& declaration, std::string name,
             std::optional<std::string> parameters);
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    const std::string& name() const { return name_; }
    GaugeHeader* header() { return header_; }
    // In chain order, root first: element E of a script is elements()[E - 1].
    std::vector<ElementState>& elements() { return elements_; }

    // The pilot's left button: whether a left click reached this instance yet,
    // and the child area it pressed (none if it hit nothing). Drags go there.
    bool left_clicked = false;
    std::optional<MouseChild> held;

private:
    void* copy_bytes(const void* source, size_t size);
    template <class T>
    T* copy_array(const T* source, size_t count);
    ElementHeader* copy_element(const ElementHeader* source, ElementHeader* parent,
                                std::vector<const ElementHeader*>& ancestors);
    void copy_kind_parts(ElementHeader* element);
    MouseRect* copy_mouse_areas(const MouseRect* source);

    std::string name_;
    std::optional<std::string> parameters_;
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    GaugeHeader* header_ = nullptr;
    std::vector<ElementState> elements_;
};
