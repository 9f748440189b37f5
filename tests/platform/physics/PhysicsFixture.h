/*
 * Tests describe scenes as json through small builders, load them into the engine, then step time
 * and read what happened. Recorders placed in a scene append each contact callback to one shared
 * list, which SetUp empties before every test. The builders return plain json, so callers can
 * still add keys such as children before passing the result to LoadObjects.
 */
#pragma once
// A running engine with the physics types, scene-building helpers and a behaviour that records
// the contacts it hears about.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Object.h"
#include "platform/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/EngineFixture.h"

namespace physics_test {

// "Listener.Callback(Other)" for every contact callback, in order.
std::vector<std::string>& ContactTrace();

// Hears contacts of the object it sits on and turns them into text, so that tests can compare
// order and content in one go.
class ContactRecorder : public engine::Behaviour {
public:
    // Nothing is exposed to scene files, which is why Recorder() gives a type and no other keys.
    static void Describe(engine::TypeBuilder<ContactRecorder>&) {}
    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(engine::Collision& c) override {
        Note("CollisionEnter", *c.collider);
        // Kept so that tests can inspect details after the callback has returned. Exits do not
        // touch it, so it holds the latest enter.
        lastCollision = c;
    }
    void OnCollisionExit(engine::Collision& c) override { Note("CollisionExit", *c.collider); }

    engine::Collision lastCollision;

private:
    void Note(const char* what, engine::Collider& other) {
        ContactTrace().push_back(GetObject().Name() + "." + what + "(" + other.GetObject().Name() + ")");
    }
};

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    // One frame of exactly one physics step.
    static constexpr float kStepDt = 0.02f;

    void SetUp() override {
        // The component types are registered before the engine fixture starts, so scenes can name
        // them. This runs again for each test, so registering a type twice has to be acceptable.
        engine::RegisterPhysicsTypes();
        engine::Registry::Global().RegisterComponent<ContactRecorder, engine::Behaviour>("ContactRecorder");
        EngineFixture::SetUp();
        // The list is static and outlives a test, so entries from the previous one would otherwise
        // leak into this one.
        ContactTrace().clear();
    }

    // One frame per step, because the frame length equals the step length. Another frame length
    // would break tests that count steps.
    void PhysicsSteps(int n = 1) { Step(n, kStepDt); }

    static nlohmann::json Obj(const std::string& name, engine::Vector3 pos, nlohmann::json components,
                              nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json j = {
            {"name", name}, {"position", {pos.x, pos.y, pos.z}}, {"components", std::move(components)}};
        // Extra keys are written last, so they add to the object, as "layer" does, or replace a
        // key already set, such as "position".
        for (auto& [k, v] : extra.items()) j[k] = v;
        return j;
    }
    static nlohmann::json Box(engine::Vector3 size, bool trigger = false) {
        return {{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}, {"isTrigger", trigger}};
    }
    static nlohmann::json Sphere(float radius, bool trigger = false) {
        return {{"type", "SphereCollider"}, {"radius", radius}, {"isTrigger", trigger}};
    }
    static nlohmann::json Body(bool kinematic = false, bool gravity = false) {
        return {{"type", "Rigidbody"}, {"isKinematic", kinematic}, {"useGravity", gravity}};
    }
    static nlohmann::json Recorder() { return {{"type", "ContactRecorder"}}; }
    // A floor whose top face is at y = 0.
    static nlohmann::json Floor() { return Obj("Floor", {0, -0.5f, 0}, {Box({40, 1, 40})}); }

    void LoadObjects(nlohmann::json objects) {
        // A failed ASSERT returns from this helper alone. The test is marked as failed, with the
        // log attached, but the caller carries on.
        ASSERT_TRUE(LoadScene({{"objects", std::move(objects)}})) << log.Dump();
    }
};

}  // namespace physics_test
