#include "engine/core/log.h"

int main() {
  engine::Log::Info("grimfield");
  return 0;
}
