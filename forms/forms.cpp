// Placeholder translation unit until the layer's sources arrive.
namespace forms {}
