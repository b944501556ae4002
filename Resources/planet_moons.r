// The names of the planets' moons beside their globes, in the order of each planet's table.
STR# 142 {
    "Phobos"
    "Deimos"
}
STR# 143 {
    "Io"
    "Europa"
    "Ganymede"
    "Callisto"
}
STR# 144 {
    "Mimas"
    "Enceladus"
    "Tethys"
    "Dione"
    "Rhea"
    "Titan"
    "Hyperion"
    "Iapetus"
    "Phoebe"
}
STR# 145 {
    "Miranda"
    "Ariel"
    "Umbriel"
    "Titania"
    "Oberon"
}
STR# 146 {
    "Triton"
    "Nereid"
}
STR# 147 {
    "Charon"
}
