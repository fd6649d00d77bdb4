#pragma once
// Small services shared by the container tests. They live in a named namespace so
// that log and error texts show plain class names.
#include <string>
#include <vector>

#include "engine/di/factory.h"

namespace ditest {

namespace di = engine::di;

// What services did, in order: "+Name" constructed, "~Name" destroyed, "Name.Role" called.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }

class IWidget {
public:
  virtual ~IWidget() = default;
  virtual int Serial() const = 0;
};

class IOther {
public:
  virtual ~IOther() = default;
  virtual int Serial() const = 0;
};

// Each instance gets the next serial number.
inline int NextSerial() {
  static int next = 0;
  return ++next;
}

class Widget : public IWidget, public IOther {
public:
  using Interfaces = di::Interfaces<IWidget, IOther>;
  int Serial() const override { return serial_; }

private:
  int serial_ = NextSerial();
};

class Gadget : public IWidget {
public:
  int Serial() const override { return serial_; }

private:
  int serial_ = NextSerial();
};

// A service that takes every role and records each call under its name.
template <const char* Name>
class Recorder : public di::IInitializable,
                 public di::IDisposable,
                 public di::ITickable,
                 public di::ILateTickable,
                 public di::IFixedTickable {
public:
  Recorder() { Note(std::string("+") + Name); }
  ~Recorder() override { Note(std::string("~") + Name); }
  void Initialize() override { Note(std::string(Name) + ".Initialize"); }
  void Dispose() override { Note(std::string(Name) + ".Dispose"); }
  void Tick() override { Note(std::string(Name) + ".Tick"); }
  void LateTick() override { Note(std::string(Name) + ".LateTick"); }
  void FixedTick() override { Note(std::string(Name) + ".FixedTick"); }
};

// A plain service without roles that records its construction.
template <const char* Name>
class Plain {
public:
  Plain() { Note(std::string("+") + Name); }
};

inline constexpr char kA[] = "A";
inline constexpr char kB[] = "B";
inline constexpr char kC[] = "C";
inline constexpr char kD[] = "D";

}  // namespace ditest

namespace ditest {

// A role-taking service that needs Deps first.
template <const char* Name, class... Deps>
class Service : public Recorder<Name> {
public:
  using Inject = di::Ctor<Deps&...>;
  explicit Service(Deps&...) {}
};

// A service without roles that needs Deps first and records its life.
template <const char* Name, class... Deps>
class PlainService {
public:
  using Inject = di::Ctor<Deps&...>;
  explicit PlainService(Deps&...) { Note(std::string("+") + Name); }
  ~PlainService() { Note(std::string("~") + Name); }
};

}  // namespace ditest
