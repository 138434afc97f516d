// The per-pixel renderer's vertex shader: the corners of a quad over the whole picture, in clip coordinates.

in vec2 corner;

void main() {
  gl_Position = vec4(corner, 0.0, 1.0);
}
