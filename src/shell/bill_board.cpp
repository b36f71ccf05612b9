#include "shell/bill_board.h"

#include "platform/render/camera.h"

namespace qv {

void BillBoard::Update() {
    if (Camera* cam = Camera::main()) transform()->rotation(cam->transform()->rotation());
}

}  // namespace qv
