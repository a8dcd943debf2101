// The records that cross the boundary between the plug-in and its host: the
// description record, the records the host fills and the parameter variant,
// with the calling conventions of both directions. On i386 every record has
// the exact byte layout the host expects; on x86-64 the same declarations
// give pointers their natural width.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__i386__)
// Exports: 32-bit stdcall, arguments pushed right to left, callee pops.
#define ZV_STDCALL __attribute__((stdcall))
// Host services: arguments 1-3 in EAX, EDX, ECX, a fourth on the stack
// removed by the callee.
#define ZV_HOSTCALL __attribute__((regparm(3), stdcall))
#else
#define ZV_STDCALL
#define ZV_HOSTCALL
#endif

// Opaque 32-bit handles handed out by the host (lists, transactions, queries).
using THostHandle = std::uint32_t;

// The host's application object. The plug-in reads only the main-window
// handle, a 32-bit value at byte offset 36, and writes nothing into it.
struct THostApplication {
    std::uint8_t Opaque[36];
    std::uint32_t MainWindowHandle;
};
static_assert(offsetof(THostApplication, MainWindowHandle) == 36);

// Filled by get_plugin_info; the bytes named Unread keep whatever the host
// put there.
struct TPluginInfo {
    const char* PluginName;
    const char* Description;
    std::uint8_t Unread1[4];
    const char* MenuCaption;
    std::uint8_t Unread2[13];
    std::uint8_t Flag1;
    std::uint8_t Flag2;
};

struct TTableInfo {
    const char* TableName;
    std::uint8_t Unread[4];
};

struct TFieldInfo {
    const char* FieldName;
    std::uint8_t Unread1[6];
    std::uint16_t FieldType;
    std::uint8_t Unread2[6];
    std::uint16_t FieldLength;
    std::int32_t SubType;
    std::uint8_t Unread3[36];
    const char* TypeName;
};

// Variant kinds that carry generated values to the host.
enum TParamKind : std::uint16_t {
    pkNull = 1,       // NULL (VT_NULL): no value; only to a host with extensions
    pkInteger = 3,    // 32-bit signed integer at offset 8
    pkDouble = 5,     // IEEE double
    pkCurrency = 6,   // 64-bit integer counting ten-thousandths
    pkDate = 7,       // date-time: days since 1899-12-30, fraction = time of day
    pkString = 0x100, // address of a counted 8-bit string's first character, or null
};

// The 16-byte parameter variant handed to SetQueryParam; read by the host
// during the call only.
struct TParamVariant {
    std::uint16_t VType;
    std::uint8_t Reserved[6];
    union {
        std::int32_t VInteger;
        double VDouble;
        std::int64_t VCurrency;
        double VDate;
        const char* VString;
        std::uint8_t VBytes[8];
    };
};

#if defined(__i386__)
static_assert(offsetof(TPluginInfo, PluginName) == 0);
static_assert(offsetof(TPluginInfo, Description) == 4);
static_assert(offsetof(TPluginInfo, MenuCaption) == 12);
static_assert(offsetof(TPluginInfo, Flag1) == 29);
static_assert(offsetof(TPluginInfo, Flag2) == 30);
static_assert(sizeof(TTableInfo) == 8);
static_assert(offsetof(TFieldInfo, FieldType) == 10);
static_assert(offsetof(TFieldInfo, FieldLength) == 18);
static_assert(offsetof(TFieldInfo, SubType) == 20);
static_assert(offsetof(TFieldInfo, TypeName) == 60);
static_assert(sizeof(TFieldInfo) == 64);
#elif defined(__x86_64__)
static_assert(offsetof(TPluginInfo, Description) == 8);
static_assert(offsetof(TPluginInfo, MenuCaption) == 24);
static_assert(offsetof(TPluginInfo, Flag1) == 45);
static_assert(offsetof(TPluginInfo, Flag2) == 46);
static_assert(offsetof(TFieldInfo, FieldType) == 14);
static_assert(offsetof(TFieldInfo, FieldLength) == 22);
static_assert(offsetof(TFieldInfo, SubType) == 24);
static_assert(offsetof(TFieldInfo, TypeName) == 64);
static_assert(sizeof(TFieldInfo) == 72);
#endif
static_assert(offsetof(TParamVariant, VInteger) == 8);
static_assert(sizeof(TParamVariant) == 16);
