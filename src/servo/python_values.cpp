#include "servo/python_values.hpp"

#include <map>

#include "python/class_object.hpp"
#include "python/values.hpp"

namespace rotabus::servo {
namespace {

using python::Ref;
using Kind = ValueType::Kind;

/// Calls `use` with a zero of the C++ type that stands for a number's or a bool's kind.
template <class Use>
auto with_scalar(Kind kind, Use use) {
    switch (kind) {
        case Kind::u8: return use(std::uint8_t{});
        case Kind::u16: return use(std::uint16_t{});
        case Kind::i16: return use(std::int16_t{});
        case Kind::u32: return use(std::uint32_t{});
        case Kind::i32: return use(std::int32_t{});
        case Kind::f32: return use(float{});
        case Kind::f64: return use(double{});
        default: return use(bool{});
    }
}

/// An instance holds the wire bytes, not numbers: the x87 would alter a signalling NaN.
python::Class<Bytes>& pid_class(const ValueType& type) {
    static auto& classes = *new std::map<const ValueType*, python::Class<Bytes>>;
    return classes.try_emplace(&type, pid_name, pid_doc).first->second;
}

Ref to_python(const ValueType& type, ByteView value);

Ref record_to_python(const ValueType& type, ByteView value) {
    Ref dict(PyDict_New());
    if (!dict) return {};
    const std::size_t width = type.element->width;
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        PyObject* key = python::interned(type.fields[i]);
        const Ref item = key ? to_python(*type.element, value.subspan(i * width, width)) : Ref();
        if (!item || PyDict_SetItem(dict.get(), key, item.get()) != 0) return {};
    }
    return dict;
}

Ref to_python(const ValueType& type, ByteView value) {
    if (type.kind == Kind::record) return record_to_python(type, value);
    if (type.kind == Kind::pid) {
        return pid_class(type).make_instance(std::make_unique<Bytes>(value));
    }
    return with_scalar(
        type.kind, [&](auto zero) { return python::to_python(load_le<decltype(zero)>(value)); });
}

bool append_record(const ValueType& type, PyObject* object, Bytes& values) {
    for (const char* field : type.fields) {
        PyObject* name = python::interned(field);
        const Ref attribute(name ? PyObject_GetAttr(object, name) : nullptr);
        if (!attribute) return false;
        if (!append_from_python(*type.element, attribute.get(), values)) {
            return python::raise_from_pending(
                PyExc_TypeError, std::string("failed to extract field ") + type.name + "." + field);
        }
    }
    return true;
}

/// Converts `object` to a number or a bool of the type of `zero`, and appends its bytes.
template <class Scalar>
bool append_scalar(Scalar zero, PyObject* object, Bytes& values) {
    if (!python::extract(object, zero)) return false;
    values.append_le(zero);
    return true;
}

}  // namespace

bool append_from_python(const ValueType& type, PyObject* object, Bytes& values) {
    if (type.kind == Kind::record) return append_record(type, object, values);
    if (type.kind == Kind::pid) {
        const Bytes* gains = pid_class(type).check_instance_type(object);
        if (gains) values.append(*gains);
        return gains != nullptr;
    }
    return with_scalar(type.kind, [&](auto zero) { return append_scalar(zero, object, values); });
}

bool append_each_from_python(const ValueType& type, PyObject* iterable, Bytes& values) {
    // Given a plain number, as `python::for_each` needs, each take converts it without Python code
    // or fails: a number has no fields of a record, and is no set of gains.
    const auto rewind = [&, size = values.size()] { values.keep_first(size); };
    if (type.kind == Kind::record || type.kind == Kind::pid) {
        return python::for_each(
            iterable, [&](PyObject* object) { return append_from_python(type, object, values); },
            rewind);
    }
    // The same as above, with the kind looked at once.
    return with_scalar(type.kind, [&](auto zero) {
        return python::for_each(
            iterable, [&](PyObject* object) { return append_scalar(zero, object, values); },
            rewind);
    });
}

Ref to_python_list(const ValueType& type, ByteView values) {
    const std::size_t count = values.size() / type.width;
    if (type.kind == Kind::record || type.kind == Kind::pid) {
        return python::make_list(count, [&](std::size_t i) {
            return to_python(type, values.subspan(i * type.width, type.width));
        });
    }
    // The same as above, with the kind looked at once.
    return with_scalar(type.kind, [&](auto zero) {
        using Scalar = decltype(zero);
        return python::make_list(count, [&](std::size_t i) {
            return python::to_python(load_le<Scalar>(values.subspan(i * sizeof(Scalar))));
        });
    });
}

}  // namespace rotabus::servo
