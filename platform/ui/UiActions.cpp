// Named operations for designer bindings of clicks.
#include "platform/log.h"
#include "platform/ui.h"

namespace engine {

// Lets a designer's binding, which names a target object, a component, a method and an argument as
// text, run code. Components put their named operations into a UiActionTable; Resolve keeps the
// table of the first component that offers the wanted name, and Run calls the entry. SetActive on
// the object itself bypasses the tables. CheckUiBinding validates without running an operation,
// and RunUiBinding repeats that check before it acts.
void UiActionTable::Add(std::string name, std::function<void()> fn) {
    _entries.push_back({std::move(name), [fn = std::move(fn)](std::string_view) {
                            if (fn) fn();
                        }});
}

void UiActionTable::AddWithArgument(std::string name, std::function<void(std::string_view)> fn) {
    _entries.push_back({std::move(name), std::move(fn)});
}

bool UiActionTable::Has(std::string_view name) const {
    for (auto& e : _entries)
        if (e.name == name) return true;
    return false;
}

// The first entry of a name wins over later duplicates. True means the name was found, even if its
// function is empty and nothing ran.
bool UiActionTable::Run(std::string_view name, std::string_view argument) const {
    for (auto& e : _entries)
        if (e.name == name) {
            if (e.fn) e.fn(argument);
            return true;
        }
    return false;
}

namespace {

// With no component named, SetActive goes to the object even if a component offers an operation of
// that name; naming the component reaches that one.
bool IsObjectOperation(const UiBinding& b) {
    return b.method == "SetActive" && (b.component.empty() || b.component == "Object");
}

// Finds the component that offers the method; fills error when there is none.
UiActionTarget* Resolve(const UiBinding& b, Object& target, UiActionTable& table, std::string& error) {
    for (Component* c : target.GetComponents<Component>()) {
        if (!b.component.empty() && c->typeName() != b.component) continue;
        auto* t = dynamic_cast<UiActionTarget*>(c);
        if (!t) continue;
        // A fresh table for each component keeps the operations of rejected ones out of the
        // result.
        UiActionTable candidate;
        t->UiActions(candidate);
        if (candidate.Has(b.method)) {
            table = std::move(candidate);
            return t;
        }
    }
    error = "no operation \"" + b.method + "\" on " +
            (b.component.empty() ? std::string("any component") : "component " + b.component) + " of " +
            target.path();
    return nullptr;
}

// Matches exactly: "True" or "1" returns false and leaves out untouched.
bool ParseBool(std::string_view s, bool& out) {
    if (s == "true") out = true;
    else if (s == "false") out = false;
    else return false;
    return true;
}

}  // namespace

bool CheckUiBinding(const UiBinding& b, std::string& error) {
    Object* target = b.target.get();
    if (!target) {
        error = "the binding has no target object";
        return false;
    }
    if (b.method.empty()) {
        error = "the binding names no method";
        return false;
    }
    if (IsObjectOperation(b)) {
        bool on;
        if (ParseBool(b.argument, on)) return true;
        error = "SetActive needs the argument \"true\" or \"false\", got \"" + b.argument + "\"";
        return false;
    }
    UiActionTable table;
    return Resolve(b, *target, table, error) != nullptr;
}

bool RunUiBinding(const UiBinding& b, std::string& error) {
    if (!CheckUiBinding(b, error)) return false;
    Object* target = b.target.get();
    if (IsObjectOperation(b)) {
        bool on = false;
        ParseBool(b.argument, on);
        target->SetActive(on);
        return true;
    }
    UiActionTable table;
    if (!Resolve(b, *target, table, error)) return false;
    table.Run(b.method, b.argument);
    return true;
}

}  // namespace engine
