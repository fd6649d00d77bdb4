#pragma once
// The cancellation-source idiom of every asynchronous sequence: an object owns
// one source, renews it before a sequence that replaces the running one
// (`Refresh`) and cancels it on dispose (`CancelAndDispose`).
#include <memory>

#include "engine/async/cancellation.h"

namespace game {

// Null when there is none.
using CancellationSource = std::unique_ptr<engine::CancellationTokenSource>;

struct AsyncExtensions {
  // Requests cancellation when the source exists and is not cancelled yet.
  static void TryCancel(CancellationSource& source) {
    if (source && !source->IsDisposed() && !source->IsCancellationRequested()) source->Cancel();
  }
  // TryCancel, then dispose and forget the source.
  static void CancelAndDispose(CancellationSource& source) {
    if (!source) return;
    TryCancel(source);
    source->Dispose();
    source.reset();
  }
  // Cancels and disposes the current source, then makes a new one.
  static engine::CancellationTokenSource& Refresh(CancellationSource& source) {
    CancelAndDispose(source);
    source = std::make_unique<engine::CancellationTokenSource>();
    return *source;
  }
};

}  // namespace game
