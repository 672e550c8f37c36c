// SPDX-License-Identifier: GPL-3.0-or-later
#include "icu_reference.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <memory>
#include <stdexcept>

namespace zud4::icu_reference {
namespace {

// Converts text between code page 936, UTF-8 and UTF-16 through ICU. The code page functions share
// one configured converter per thread, while the UTF-8 ones use ICU's stateless string functions.
// Four of the conversions go through convert, which sizes the buffer and retries when it is too
// small; decode_936_with_sources calls the converter directly because it also needs source
// offsets. ICU failures surface as std::runtime_error, whereas unconvertible text is replaced and
// does not fail.
constexpr char16_t REPLACEMENT_CHARACTER = 0xFFFD;

struct ConverterCloser
{
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Warnings pass, since U_FAILURE is true for errors only. convert relies on this when a result
// fills its buffer with no room for a terminator.
void check(UErrorCode status, const char* what)
{
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
    }
}

// ICU's own substitute callback drops a default-ignorable character the code page lacks (a zero width
// space, a soft hyphen, a byte-order mark) without a trace; this one writes the substitute for every
// character the code page lacks, and for a lone surrogate.
void substitute_every_missing_character(const void*,
                                        UConverterFromUnicodeArgs* arguments,
                                        const UChar*,
                                        int32_t,
                                        UChar32,
                                        UConverterCallbackReason reason,
                                        UErrorCode* status)
{
    // The later reasons (reset, close, clone) carry no character.
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    *status = U_ZERO_ERROR;
    // The status comes in holding the conversion error, and ICU functions do nothing when handed a
    // failure, so it has to be cleared before this call.
    ucnv_cbFromUWriteSub(arguments, 0, status);
}

Converter open_code_page_936()
{
    UErrorCode status = U_ZERO_ERROR;
    // Owned from the start, so a check that throws below still closes the converter.
    Converter converter(ucnv_open("windows-936", &status));
    check(status, "cannot open the code page 936 converter");
    // Setting the substitute also clears the single-byte one, so an invalid byte decodes to U+FFFD
    // rather than to the control U+001A.
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
    check(status, "cannot set the code page 936 substitute");
    // Replaces only the callback for encoding; decoding keeps ICU's default one.
    ucnv_setFromUCallBack(converter.get(), substitute_every_missing_character, nullptr, nullptr, nullptr, &status);
    check(status, "cannot set the code page 936 callback");
    return converter;
}

UConverter* code_page_936()
{
    // A converter holds state between calls and must not be used by two threads at once, so each
    // thread opens its own on first use. It stays owned here, and callers must not close it.
    thread_local const Converter converter = open_code_page_936();
    return converter.get();
}

int32_t length_of(std::size_t size)
{
    return static_cast<int32_t>(size);
}

// Runs an ICU conversion that reports the needed size on overflow.
template <typename Result, typename Convert>
Result convert(std::size_t capacity, Convert&& run)
{
    // The extra element leaves room for ICU's terminator and keeps the buffer non-empty for empty
    // input.
    Result result(capacity + 1, typename Result::value_type{});
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = run(result.data(), length_of(result.size()), status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // ICU reports the full length needed even when it overflows, so a second run with exactly
        // that size is enough. The status must be reset first, and run must be repeatable from the
        // beginning of its input.
        result.assign(static_cast<std::size_t>(length), typename Result::value_type{});
        status = U_ZERO_ERROR;
        length = run(result.data(), length_of(result.size()), status);
    }
    check(status, "text conversion failed");
    result.resize(static_cast<std::size_t>(length));
    return result;
}

} // namespace

std::u16string decode_936(std::string_view bytes)
{
    // One unit per byte is enough to start with: the two bytes B0 A1 give the single unit U+554A.
    return convert<std::u16string>(bytes.size(), [&](char16_t* out, int32_t capacity, UErrorCode& status) {
        return ucnv_toUChars(code_page_936(), out, capacity, bytes.data(), length_of(bytes.size()), &status);
    });
}

std::string encode_936(std::u16string_view units)
{
    // A unit takes at most two bytes in this code page, and the substitute takes one.
    return convert<std::string>(2 * units.size(), [&](char* out, int32_t capacity, UErrorCode& status) {
        return ucnv_fromUChars(code_page_936(), out, capacity, units.data(), length_of(units.size()), &status);
    });
}

std::u16string decode_utf8(std::string_view bytes)
{
    // UTF-8 never needs more units than bytes: three bytes make one unit, four make a surrogate
    // pair.
    return convert<std::u16string>(bytes.size(), [&](char16_t* out, int32_t capacity, UErrorCode& status) {
        int32_t length = 0;
        u_strFromUTF8WithSub(
            out, capacity, &length, bytes.data(), length_of(bytes.size()), REPLACEMENT_CHARACTER, nullptr, &status);
        // These ICU functions deliver the length through a pointer, while convert expects it as
        // the return value.
        return length;
    });
}

std::string encode_utf8(std::u16string_view units)
{
    // Three bytes per unit is the upper bound: a surrogate pair takes four bytes for two units,
    // and a lone surrogate becomes U+FFFD, which takes three.
    return convert<std::string>(3 * units.size(), [&](char* out, int32_t capacity, UErrorCode& status) {
        int32_t length = 0;
        u_strToUTF8WithSub(
            out, capacity, &length, units.data(), length_of(units.size()), REPLACEMENT_CHARACTER, nullptr, &status);
        return length;
    });
}

DecodedUnits decode_936_with_sources(std::string_view bytes)
{
    UConverter* converter = code_page_936();
    // ucnv_toUnicode continues from the state the last call left, unlike ucnv_toUChars, which
    // resets by itself.
    ucnv_resetToUnicode(converter);
    DecodedUnits result;
    result.units.assign(bytes.size() + 1, u'\0');
    // Parallel to units: each entry is the byte offset its unit came from. The bytes 41 B0 A1 42
    // give three units with the sources 0, 1, 3.
    result.sources.assign(bytes.size() + 1, 0);
    char16_t* target = result.units.data();
    int32_t* sources = result.sources.data();
    const char* source = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    // The flush argument is true because this is the whole input, so a lead byte cut off at the
    // end is dealt with now and not held for a next call.
    ucnv_toUnicode(
        converter, &target, target + result.units.size(), &source, source + bytes.size(), sources, true, &status);
    check(status, "text conversion failed");
    // ICU has moved target just past the last unit written, so the distance is the length for both
    // arrays.
    const auto length = static_cast<std::size_t>(target - result.units.data());
    result.units.resize(length);
    result.sources.resize(length);
    return result;
}

} // namespace zud4::icu_reference
