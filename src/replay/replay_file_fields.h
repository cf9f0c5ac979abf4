/*
 * Passes each number of a derby's start to a callback, one at a time and in a fixed order. It adds
 * no names, counts or separators, so a file can be read only by the same walk that wrote it:
 * moving, adding or removing a field, or resizing an array, shifts everything after it. The
 * callback must accept both integers and doubles, and by reference when it fills the start.
 */
#pragma once

#include <type_traits>

#include "play/derby_start.h"

// The replay file's walk over a derby's start: calls field(value) for every number of the start,
// in the order the file holds them, on a start being written (const) or read. The order is the
// file's format: the writer, the reader and the start's bounds all take it from here.
template <class Start, class Field>
requires std::is_same_v<std::remove_const_t<Start>, DerbyStart>
void visit_derby_start(Start& s, Field&& field) {
    // The progress part follows save.dat's order: 13 + 7 + 12 + 9 + 1 + 3 + 5 = 50 integers,
    // reserved slots included.
    for (auto& value : s.progress.unlocked)
        field(value);
    for (auto& value : s.progress.reserved_a)
        field(value);
    for (auto& value : s.progress.best_score)
        field(value);
    for (auto& value : s.progress.reserved_b)
        field(value);
    field(s.progress.points);
    // Walks the slots directly, since the level's own index counts from 1.
    for (auto& value : s.progress.level.slots)
        field(value);
    for (auto& value : s.progress.reserved_c)
        field(value);
    // Each array goes out whole before the next one, not control by control.
    for (auto& value : s.keys.p1_button)
        field(value);
    for (auto& value : s.keys.p1_key)
        field(value);
    for (auto& value : s.keys.p2_button)
        field(value);
    for (auto& value : s.keys.p2_key)
        field(value);
    auto& d = s.derby;
    // A braced list of pointers needs one type throughout, so a run of fields has to be split
    // wherever the type changes.
    for (auto* value :
         {&d.opponent, &d.norma, &d.home_runs, &d.balls_left, &d.streak, &d.score,
          &d.pitch_without_hr, &d.pitcher, &d.batter, &d.cycle_frame, &d.hr_show_frames}) {
        field(*value);
    }
    auto& p = s.pitch;
    field(p.active);
    for (auto& value : p.pitch_list)
        field(value);
    for (auto* value : {&p.ball_weight, &p.speed, &p.motion_cell, &p.frame, &p.pitcher}) {
        field(*value);
    }
    for (auto* value :
         {&p.release_x, &p.release_y, &p.height_ref, &p.aim_x, &p.plate_x, &p.release_z}) {
        field(*value);
    }
    field(p.pitch_type);
    field(p.stop_frames);
    for (auto& value : p.triple_types)
        field(value);
    // One decoy's position and velocity are completed before the next decoy begins.
    for (auto& decoy : p.decoys) {
        for (auto* value : {&decoy.x, &decoy.y, &decoy.z, &decoy.vx, &decoy.vy, &decoy.vz}) {
            field(*value);
        }
    }
    field(p.fake_side);
    field(p.wobble_rate);
    field(p.wobble_phase);
    field(p.ghost_offset);
    auto& b = s.ball;
    for (auto* value : {&b.x, &b.y, &b.z})
        field(*value);
    field(b.pitch_power);
    field(b.active);
    for (auto* value : {&b.vx, &b.vy, &b.vz})
        field(*value);
    field(b.hit);
    field(b.drift);
    for (auto* value : {&b.roll_counter, &b.bounced, &b.outcome})
        field(*value);
    auto& w = s.swing;
    for (auto* value : {&w.swinging, &w.frame, &w.cell, &w.contact_phase})
        field(*value);
    for (auto* value : {&w.bat_angle, &w.aim_x, &w.aim_y, &w.hit_z})
        field(*value);
    for (auto* value : {&w.idle_frame, &w.batter, &w.bat_speed, &w.reach, &w.zone_base, &w.side}) {
        field(*value);
    }
    field(w.lift);
    auto& h = s.batted;
    for (auto* value :
         {&h.home_run, &h.settled, &h.settle_frames, &h.distance_x100, &h.score_x100}) {
        field(*value);
    }
    for (auto& value : h.fence_depth)
        field(value);
    field(h.fence_slope);
    field(s.field.camera_x);
    field(s.field.camera_y);
    // The input state belongs to the start because its counters carry over from the frames before
    // the derby.
    auto& i = s.input;
    field(i.mouse_x);
    field(i.mouse_y);
    field(i.left_latch);
    for (auto& value : i.key_frames)
        field(value);
    for (auto& value : i.pad1_frames)
        field(value);
    for (auto& value : i.pad2_frames)
        field(value);
    for (auto& value : i.p1_controls)
        field(value);
    for (auto& value : i.p2_controls)
        field(value);
    // The file's frame count comes right after this value, so even a field added at the end
    // changes the layout.
    field(s.first_locked_opponent);
}
