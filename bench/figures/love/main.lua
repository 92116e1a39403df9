-- The measured scene (../sprite_scene.h, the same numbers) as LÖVE draws it: each sprite one
-- love.graphics.draw, each particle one too (LÖVE batches consecutive draws of one picture).
--     DISPLAY=:N love bench/figures/love ASSETS_DIR [FRAMES] [SHOT.png]
local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } timespec_t;
int clock_gettime(int clk_id, timespec_t* tp);
]]
local CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID, CLOCK_MONOTONIC = 2, 3, 1
local ts = ffi.new("timespec_t")
local function clock_ms(id)
    ffi.C.clock_gettime(id, ts)
    return tonumber(ts.tv_sec) * 1e3 + tonumber(ts.tv_nsec) / 1e6
end

local W, H = 768, 1024
local SPRITES, EMITTERS, PARTICLES = 300, 20, 150
local PICTURES = {"Menu-Button.png", "Sound-On.png", "Home-Button.png", "Cuce 1 Plate.png"}
local SCALE, PSIZE = 0.6, 20
local WARM_UP = 60

local assets, frames, shot
local pictures, dot = {}, nil
local frame, from = 0, nil
local capture = false

local function load_picture(name)
    local f = assert(io.open(assets .. "/" .. name, "rb"))
    local bytes = f:read("*a")
    f:close()
    return love.graphics.newImage(love.image.newImageData(love.filesystem.newFileData(bytes, name)))
end

function love.load(args)
    assets = args[1]
    frames = tonumber(args[2] or "600")
    shot = args[3]
    for i, name in ipairs(PICTURES) do pictures[i] = load_picture(name) end
    dot = load_picture("steam_tex.png")
end

local function picture_of(i) return math.floor(i * 4 / SPRITES) end
local function particle(e, k, f)
    local ex, ey = 80 + (e % 5) * 152, 120 + math.floor(e / 5) * 240
    local t = ((f + k * 13) % 90) / 90
    local a = k * 2.39996 + e
    local d = 10 + t * 90
    return ex + math.cos(a) * d, ey + math.sin(a) * d - t * 40, math.floor(255 * (1 - t))
end

function love.update(dt) end

function love.draw()
    local f = frame
    love.graphics.clear(40 / 255, 40 / 255, 60 / 255, 1)
    love.graphics.setColor(1, 1, 1, 1)
    for i = 0, SPRITES - 1 do
        local p = pictures[picture_of(i) + 1]
        local angle = 0
        if i % 3 == 0 then angle = ((f * 3 + i * 7) % 360) * math.pi / 180 end
        love.graphics.draw(p, 40 + (i * 97) % 688, 40 + (i * 61) % 944, angle, SCALE, SCALE,
                           p:getWidth() / 2, p:getHeight() / 2)
    end
    local ds = PSIZE / dot:getWidth()
    for e = 0, EMITTERS - 1 do
        for k = 0, PARTICLES - 1 do
            local x, y, alpha = particle(e, k, f)
            love.graphics.setColor(1, 220 / 255, 180 / 255, alpha / 255)
            love.graphics.draw(dot, x - PSIZE / 2, y - PSIZE / 2, 0, ds, ds)
        end
    end
    if capture then
        love.graphics.captureScreenshot(function(image)
            local f = assert(io.open(shot, "wb"))
            f:write(image:encode("png"):getString())
            f:close()
        end)
    end
end

function love.run()
    love.load(love.arg.parseGameArguments(arg))
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        if frame == WARM_UP then
            from = {clock_ms(CLOCK_THREAD_CPUTIME_ID), clock_ms(CLOCK_PROCESS_CPUTIME_ID), clock_ms(CLOCK_MONOTONIC)}
        end
        if frame == WARM_UP + frames then
            local n = frames
            io.write(string.format(
                "LOVE %s: main-thread CPU %.3f ms/frame, process CPU %.3f ms/frame, wall %.3f ms/frame (%d frames)\n",
                love.getVersion(), (clock_ms(CLOCK_THREAD_CPUTIME_ID) - from[1]) / n,
                (clock_ms(CLOCK_PROCESS_CPUTIME_ID) - from[2]) / n, (clock_ms(CLOCK_MONOTONIC) - from[3]) / n, n))
            io.flush()
            if shot then  -- the last frame again, read back as it is shown
                frame, capture = WARM_UP + frames - 1, true
                love.graphics.origin()
                love.draw()
                love.graphics.present()
            end
            return 0
        end
        love.graphics.origin()
        love.draw()
        love.graphics.present()
        frame = frame + 1
    end
end
