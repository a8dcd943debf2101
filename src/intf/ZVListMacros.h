// Expansions of the entry lists of ZVIntf.h into members, parameter types,
// named parameters, arguments and initialisers. Each takes the row's columns:
// S(position, name, type), U(position, name), R(first, name, count),
// E(version, name, type).
#pragma once

// ZV_REPEAT(count, M, name) writes M(name, 0) M(name, 1) ... for i < count.
#define ZV_REPEAT(count, M, name) ZV_REPEAT_##count(M, name)
#define ZV_REPEAT_1(M, n) M(n, 0)
#define ZV_REPEAT_2(M, n) ZV_REPEAT_1(M, n) M(n, 1)
#define ZV_REPEAT_3(M, n) ZV_REPEAT_2(M, n) M(n, 2)
#define ZV_REPEAT_4(M, n) ZV_REPEAT_3(M, n) M(n, 3)
#define ZV_REPEAT_5(M, n) ZV_REPEAT_4(M, n) M(n, 4)
#define ZV_REPEAT_6(M, n) ZV_REPEAT_5(M, n) M(n, 5)
#define ZV_REPEAT_7(M, n) ZV_REPEAT_6(M, n) M(n, 6)
#define ZV_REPEAT_8(M, n) ZV_REPEAT_7(M, n) M(n, 7)

// Record members.
#define ZV_MEMBER_S(position, name, type) type name;
#define ZV_MEMBER_U(position, name) TUnusedService name;
#define ZV_MEMBER_R(first, name, count) TUnusedService name[count];
#define ZV_MEMBER_E(version, name, type) type name;

// Parameter types, each after a comma.
#define ZV_TYPE_S(position, name, type) , type
#define ZV_TYPE_U(position, name) , TUnusedService
#define ZV_TYPE_ONE(name, i) , TUnusedService
#define ZV_TYPE_R(first, name, count) ZV_REPEAT(count, ZV_TYPE_ONE, name)

// Named parameters, each after a comma; a run's are name_0, name_1, ...
#define ZV_PARAM_S(position, name, type) , type name
#define ZV_PARAM_U(position, name) , TUnusedService name
#define ZV_PARAM_ONE(name, i) , TUnusedService name##_##i
#define ZV_PARAM_R(first, name, count) ZV_REPEAT(count, ZV_PARAM_ONE, name)

// Initialisers of THostServices from the named parameters.
#define ZV_INIT_S(position, name, type) , name
#define ZV_INIT_U(position, name) , name
#define ZV_INIT_ONE(name, i) name##_##i,
#define ZV_INIT_R(first, name, count)                                                              \
    , {                                                                                            \
        ZV_REPEAT(count, ZV_INIT_ONE, name)                                                        \
    }

// Arguments taken from a THostServices named s.
#define ZV_ARG_S(position, name, type) , s.name
#define ZV_ARG_U(position, name) , s.name
#define ZV_ARG_ONE(name, i) , s.name[i]
#define ZV_ARG_R(first, name, count) ZV_REPEAT(count, ZV_ARG_ONE, name)

// The extension table's newest version, and its size up to a version.
#define ZV_VERSION_E(version, name, type) , std::uint32_t(version)
#define ZV_END_E(v, name, type)                                                                    \
    , ((v) <= version ? offsetof(THostExtensions, name) + sizeof(type) : std::size_t(8))

// Nothing, for rows a derivation leaves out.
#define ZV_NONE_S(position, name, type)
#define ZV_NONE_U(position, name)
#define ZV_NONE_R(first, name, count)
