// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/field_key.hpp"

namespace zud4 {

// Turns a recorded change into its text key: names and roster fields are answered inside the
// switch, while an attribute change falls out of it and takes its key from the catalogue, or an
// empty string if its index lies outside.
std::string field_key(const FieldChange& change)
{
    switch (change.field) {
    case ChangedField::Attribute:
        break;
    case ChangedField::Name:
        return "name";
    case ChangedField::ShirtName:
        return "shirt_name";
    case ChangedField::NameBytes:
        return "name_bytes";
    case ChangedField::ShirtNameBytes:
        return "shirt_name_bytes";
    case ChangedField::Slot:
        return "slot " + std::to_string(change.index);
    case ChangedField::ShirtNumber:
        return "shirt_number " + std::to_string(change.index);
    }
    const Attribute* attribute = changed_attribute(change);
    return attribute == nullptr ? std::string() : std::string(attribute->key);
}

const Attribute* changed_attribute(const FieldChange& change)
{
    // The kind is tested first because slot and shirt number changes carry an index too, which
    // must not pick an attribute.
    if (change.field != ChangedField::Attribute || change.index >= attributes().size()) {
        return nullptr;
    }
    return &attributes()[change.index];
}

} // namespace zud4
