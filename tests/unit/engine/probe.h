/*
 * Gives tests a behaviour and a fixture for checking which hooks ran and in what order. A Probe
 * writes through the global gRecorder, which RecordingTest points at its own rec during a test;
 * without a recorder the hooks record nothing.
 */
#pragma once

#include <string>

#include "engine/behaviour/behaviour.h"
#include "support/engine_test.h"

// Records every hook as "label:Hook" into the current recorder.
inline Recorder* gRecorder = nullptr;

class Probe : public engine::Behaviour {
 public:
  explicit Probe(std::string label = "p", bool logUpdates = false)
      : label_(std::move(label)), logUpdates_(logUpdates) {}
  const std::string& Label() const { return label_; }
  int updates = 0;

 protected:
  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (logUpdates_) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates_) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnPause() override { Note("OnPause"); }
  void OnResume() override { Note("OnResume"); }

  void Note(const char* hook) {
    if (gRecorder) gRecorder->Add(label_ + ":" + hook);
  }

 private:
  std::string label_;
  bool logUpdates_;
};

class RecordingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gRecorder = &rec;
  }
  // The pointer is cleared because rec dies with the fixture, but only after the base teardown, so
  // that hooks fired there can still record.
  void TearDown() override {
    EngineTest::TearDown();
    gRecorder = nullptr;
  }
  Recorder rec;
};
