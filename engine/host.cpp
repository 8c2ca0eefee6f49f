/*
 * Keeps the installed host, falling back to a default whose random numbers come from a
 * default-seeded std::mt19937, and tracks how deeply engine calls nest.
 */
#include "engine/host.h"

#include <random>

namespace CNST {

namespace {
EngineHost defaultHost;
EngineHost* currentHost = &defaultHost;
std::mt19937 defaultTwister;
int engineCallDepth = 0;
uint64_t engineCallsBegun = 0;
}  // namespace

uint32_t EngineHost::NextRandom() { return static_cast<uint32_t>(defaultTwister()); }

EngineHost& Host() { return *currentHost; }

void SetHost(EngineHost* host) { currentHost = host ? host : &defaultHost; }

bool EngineBusy() { return engineCallDepth > 0; }

uint64_t EngineCallsBegun() { return engineCallsBegun; }

// Only an outermost call counts as begun, but the depth always rises so that the destructor's
// decrement balances it.
EngineCall::EngineCall() : refused_(engineCallDepth > 0) {
  if (!refused_) ++engineCallsBegun;
  ++engineCallDepth;
}

EngineCall::~EngineCall() { --engineCallDepth; }

}  // namespace CNST
