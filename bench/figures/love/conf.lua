-- The measured scene on LÖVE (see ../sprite_scene.h): a 768 x 1024 window without vsync.
function love.conf(t)
    t.window.width = 768
    t.window.height = 1024
    t.window.vsync = 0
    t.window.title = "love scene"
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
