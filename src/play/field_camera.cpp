#include "play/field_camera.h"

#include "play/truncate.h"

namespace {

// The camera follows the ball only while it is over the picture.
constexpr double kCameraReach = 900;
constexpr double kCameraDepthOffset = 300;

}  // namespace

void follow_ball(FieldView& field, const Ball& ball) {
    if (-kCameraReach < ball.x && ball.x < kCameraReach) {
        field.camera_x = truncate_to_int32(ball.x);
        field.camera_y = truncate_to_int32(ball.y - kCameraDepthOffset) / 2;
    }
}
