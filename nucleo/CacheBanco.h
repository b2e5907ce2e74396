#pragma once
// The page cache of every connection this process opens to the shop's file
// (Banco::Abre and the other ways in), in megabytes: every program sets it
// once from section Local of Norvat.ini (key CacheBanco, read by
// AplicaLocalBanco); CacheBancoPadrao when not set or not a size. The
// engine's own default is 2 MB, too small for a shop's searches; the cache
// grows only as pages are read, up to this size. Memory-mapping stays off:
// the file may lie on a network share, where a mapped file is unsafe.
#include "nucleo/EspacoNomes.h"

namespace nucleo {

constexpr int CacheBancoPadrao = 256;
// <megabytes> of 0 or less: the default.
void DefineCacheBanco(int megabytes);
int CacheBanco();

} // namespace nucleo
