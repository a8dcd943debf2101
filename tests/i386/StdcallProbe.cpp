#include "StdcallProbe.h"

// Written in assembly because the measurement must see ESP exactly around the
// call: a compiler is free to adjust the stack pointer there as it likes.
// cdecl entry: 8(%ebp) fn, 12(%ebp) args, 16(%ebp) count.
asm(R"(
    .text
    .globl ZvCallAndMeasure
    .type ZvCallAndMeasure, @function
ZvCallAndMeasure:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 8(%ebp), %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    andl $-16, %esp
    movl %ecx, %edx
    shll $2, %edx
    negl %edx
    andl $15, %edx
    subl %edx, %esp
    movl %esp, %ebx
    testl %ecx, %ecx
    jz 2f
1:
    pushl -4(%esi,%ecx,4)
    decl %ecx
    jnz 1b
2:
    call *%edi
    movl %esp, %eax
    subl %ebx, %eax
    movl 16(%ebp), %ecx
    leal (%eax,%ecx,4), %eax
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
    .size ZvCallAndMeasure, .-ZvCallAndMeasure
)");
