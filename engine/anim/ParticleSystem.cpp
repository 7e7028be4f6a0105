/*
 * Emits, moves and draws particles from an emitter read out of an XML file. `load` replaces the
 * emitter and starts the updates; each update emits what is due, moves the particles and drops the
 * dead, and `draw` derives size, colour and rotation from a particle's age. Gravity, picture and
 * colours stay with the emitter, so particles may exist only while it does. Once nothing emits and
 * no particle is left, the updates stop until the next `load`.
 */
#include "engine/anim/ParticleSystem.h"

#include <random>

#include "engine/layout/Xml.h"
#include "engine/render/Picture.h"

namespace engine {
namespace {

/// A value that differs from particle to particle.
struct Spread {
    float mean = 0;
    // The furthest a value may lie from the mean, to either side.
    float variance = 0;
};

Spread readSpread(pugi::xml_node element, const char* name, const char* fallback) {
    const std::vector<float> numbers = xml::toNumbers(xml::text(element, name, fallback), {1, 2});
    return {numbers[0], numbers.size() == 2 ? numbers[1] : 0};
}

}  // namespace

struct ParticleSystem::Particle {
    Vec2 position;
    Vec2 velocity;
    float life;
    // Rotation per second of age.
    float spin;
    float startSize;
    float endSize;
    float age = 0;
};

struct ParticleSystem::Emitter {
    // A missing duration means endless emission. A missing endSize takes the text of startSize,
    // variance included, but is drawn separately: with mean 16 and variance 4, a particle may
    // start at 18 and end at 13.
    explicit Emitter(pugi::xml_node element)
        : picture(xml::text(element, "picture")),
          blend(static_cast<Blend>(xml::toChoice(xml::text(element, "blend", "normal"), {"normal", "add"}))),
          duration(xml::toNumber(xml::text(element, "duration", "-1"))),
          rate(xml::toNumber(xml::text(element, "rate"))),
          box(xml::toPair(xml::text(element, "spread", "0"))),
          gravity(xml::toPair(xml::text(element, "gravity", "0"))),
          life(readSpread(element, "life", "1")),
          angle(readSpread(element, "angle", "0")),
          speed(readSpread(element, "speed", "0")),
          spin(readSpread(element, "spin", "0")),
          startSize(readSpread(element, "startSize", "16")),
          endSize(readSpread(element, "endSize", element.attribute("startSize").as_string("16"))),
          startColor(xml::toColor(xml::text(element, "startColor", "#FFFFFF"))),
          endColor(xml::toColor(xml::text(element, "endColor", "#FFFFFF00"))) {}

    float pick(Spread spread) {
        // A mean of 2 with a variance of 0.5 gives values from 1.5 to 2.5. The generator keeps its
        // default seed, so every emitter starts from the same sequence.
        return spread.mean + spread.variance * std::uniform_real_distribution(-1.f, 1.f)(dice);
    }

    Particle emit() {
        const float heading = toRadians(pick(angle));
        // The box holds half extents: an x of 10 places particles from -10 to 10. Angle 0 points
        // along positive y and 90 along positive x. Braces evaluate from left to right, which
        // fixes the order of the random draws.
        return {{pick({0, box.x}), pick({0, box.y})},
                Vec2{std::sin(heading), std::cos(heading)} * pick(speed),
                pick(life),
                pick(spin),
                pick(startSize),
                pick(endSize)};
    }

    Picture picture;
    Blend blend;
    float duration, rate;
    Vec2 box, gravity;
    Spread life, angle, speed, spin, startSize, endSize;
    Color startColor, endColor;
    std::minstd_rand dice;  ///< Its own, so that decoration never changes what the game's random source draws next.
};

ParticleSystem::ParticleSystem(std::string_view file) {
    load(file);
}

// Defined here because the header only declares Emitter and Particle, and destroying the members
// needs the complete types.
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::load(std::string_view file) {
    const auto read = [file] { return std::make_unique<Emitter>(xml::load(file).document_element()); };
    emitter_ = file.empty() ? nullptr : xml::reportingFaults(file, read);
    // Must go along with the old emitter, since `update` reads gravity through the emitter for
    // every particle.
    particles_.clear();
    age_ = owed_ = 0;
    scheduleUpdate();
}

int ParticleSystem::getParticleCount() const {
    return static_cast<int>(particles_.size());
}

void ParticleSystem::update(float seconds) {
    // Judged by the age before this step, so a duration of 0 emits nothing and a negative one
    // never ends.
    const bool emits = emitter_ && (emitter_->duration < 0 || age_ < emitter_->duration);
    age_ += seconds;
    if (emits) {
        // At a rate of 30 and steps of 1/60 second, each step owes 0.5, so every second step emits
        // one particle. The remainder carries over.
        owed_ += emitter_->rate * seconds;
        while (owed_ >= 1) {
            particles_.push_back(emitter_->emit());
            owed_ -= 1;
        }
    }
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity += emitter_->gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Runs after ageing and before any drawing of these particles, so `draw` sees progress below 1
    // and does not divide by a life of zero.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    // A system without an emitter also ends here, on its first update.
    if (emits || !particles_.empty()) return;
    unscheduleUpdate();
    // Kept last, so that no member is touched after the node has left its parent.
    if (removesItself_) removeFromParent();
}

void ParticleSystem::draw(Canvas& canvas, const Brush& brush) {
    if (!emitter_ || !emitter_->picture) return;
    const Size shape = emitter_->picture.getSize();
    // An emitter that never stops is weather, such as falling petals; a burst answers something that happened.
    const bool ambient = emitter_->duration < 0;
    canvas.notePlacement(brush);
    if (ambient) canvas.beginAmbient();
    for (const Particle& particle : particles_) {
        const float progress = particle.age / particle.life;
        // Sizes are widths: a size of 16 on a picture 32 wide scales both axes by 0.5, which keeps
        // the picture's proportions.
        const float scale = std::lerp(particle.startSize, particle.endSize, progress) / shape.width;
        const Transform place = Transform::place(particle.position, particle.spin * particle.age, {scale, scale});
        const Color color = mix(emitter_->startColor, emitter_->endColor, progress);
        // The rectangle is centred on the origin, so a particle turns about its middle.
        emitter_->picture.draw(canvas, {brush.transform * place, brush.tint * color, emitter_->blend},
                               {-shape.center(), shape});
    }
    if (ambient) canvas.endAmbient();
}

}  // namespace engine
