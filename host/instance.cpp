/*
 * Builds an instance by deep-copying a gauge declaration, so that each instance can be driven on
 * its own. The constructor copies the header first, then walks the element tree and last the mouse
 * areas. Each piece goes through copy_bytes into a block that the instance owns, and the pointers
 * in the copy are redirected to such blocks. The walk also fills elements_, which fixes the
 * element numbering.
 */
#include "host/instance.h"

#include <algorithm>
#include <cstring>

#include "host/element_values.h"
#include "host/host_error.h"
#include "module/needle_angles.h"
#include "module/elements.h"

// The number of entries of a list up to and including the one that ends it.
template <class T, class IsEnd>
static size_t length_through_end(const T* list, IsEnd is_end) {
    // The end entry counts too: {a, b, null} gives 3 and {null} gives 1. A list without an end
    // entry would be read past its bounds.
    size_t count = 1;
    while (!is_end(list[count - 1])) ++count;
    return count;
}

static std::string gauge_name(const GaugeHeader* header) {
    return header->name ? header->name : "(unnamed)";
}

Instance::Instance(const GaugeHeader& declaration, std::string name,
                   std::optional<std::string> parameters)
    : name_(std::move(name)), parameters_(std::move(parameters)) {
    header_ = copy_array(&declaration, 1);
    // Points into parameters_, so that string must not change while the header is in use.
    header_->parameters = parameters_ ? parameters_->c_str() : nullptr;
    header_->position = {0, 0};
    header_->size = {0, 0};
    if (declaration.elements) {
        size_t count = length_through_end(declaration.elements,
                                          [](const ElementHeader* e) { return e == nullptr; });
        header_->elements = copy_array(declaration.elements, count);
        std::vector<const ElementHeader*> ancestors;
        // Stops before the closing null, which the copied list already holds.
        for (size_t i = 0; i + 1 < count; ++i)
            header_->elements[i] = copy_element(declaration.elements[i], nullptr, ancestors);
    }
    header_->mouse = copy_mouse_areas(declaration.mouse);
}

void* Instance::copy_bytes(const void* source, size_t size) {
    // The block starts zeroed. When blocks_ grows, only the owning pointers move, so addresses
    // handed out earlier stay valid.
    blocks_.push_back(std::make_unique<unsigned char[]>(size));
    if (source) std::memcpy(blocks_.back().get(), source, size);
    return blocks_.back().get();
}

template <class T>
T* Instance::copy_array(const T* source, size_t count) {
    return static_cast<T*>(copy_bytes(source, sizeof(T) * count));
}

ElementHeader* Instance::copy_element(const ElementHeader* source, ElementHeader* parent,
                                      std::vector<const ElementHeader*>& ancestors) {
    size_t size = element_size(source->kind);
    if (size == 0)
        throw HostError("gauge '" + gauge_name(header_) + "' has an element of unknown kind " +
                        std::to_string(uint32_t(source->kind)));
    // Only the path from the root is searched: an element listed under two parents is copied
    // twice, while one that is its own ancestor would recurse forever.
    if (std::find(ancestors.begin(), ancestors.end(), source) != ancestors.end())
        throw HostError("the element tree of gauge '" + gauge_name(header_) + "' loops");
    auto* copy = static_cast<ElementHeader*>(copy_bytes(source, size));
    copy->gauge = header_;
    copy->previous = parent;
    if (source->failures)
        copy->failures = copy_array(
            source->failures,
            length_through_end(source->failures, [](const FailureRecord& r) { return r.key == 0; }));
    copy_kind_parts(copy);
    // Recorded before the children are visited, so a parent's number comes before those of its
    // whole subtree.
    elements_.push_back(
        {copy, value_axes(copy->kind), {0, 0, 0}, false});
    if (source->children) {
        size_t count = length_through_end(source->children,
                                          [](const ElementHeader* e) { return e == nullptr; });
        copy->children = copy_array(source->children, count);
        ancestors.push_back(source);
        for (size_t i = 0; i + 1 < count; ++i)
            copy->children[i] = copy_element(source->children[i], copy, ancestors);
        ancestors.pop_back();
    }
    return copy;
}

void Instance::copy_kind_parts(ElementHeader* element) {
    if (element->kind == ElementKind::needle) {
        Needle* needle = element_as<Needle>(element);
        if (needle->table && needle->table_size > 0) {
            // The table must be copied before the angles are filled in, because filling writes
            // into it.
            needle->table = copy_array(needle->table, needle->table_size);
            fill_table_angles(needle->table, needle->table_size, element->position);
        }
    } else if (element->kind == ElementKind::string) {
        StringElement* string = element_as<StringElement>(element);
        // Zeroed, so the text starts out empty; the extra byte is for the terminator.
        string->text = static_cast<char*>(copy_bytes(nullptr, size_t(string->max_chars) + 1));
    }
}

MouseRect* Instance::copy_mouse_areas(const MouseRect* source) {
    if (!source) return nullptr;
    MouseRect* copy = copy_array(
        source, length_through_end(source, [](const MouseRect& a) { return a.kind == MouseKind::end; }));
    // In a tooltip area, event holds the number of args.
    for (MouseRect* area = copy; area->kind != MouseKind::end; ++area)
        if (area->kind == MouseKind::tooltip && area->args && area->event > 0)
            area->args = copy_array(area->args, area->event);
    return copy;
}
