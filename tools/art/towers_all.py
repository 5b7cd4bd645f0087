"""Regenerate every frame of the tower sheet (assets/sprites/towers/)."""

import towers_ackack
import towers_firegun
import towers_flaregun
import towers_laser
import towers_nitrogen
import towers_tesla


def main():
    for mod in (towers_ackack, towers_flaregun, towers_laser, towers_tesla, towers_firegun,
                towers_nitrogen):
        mod.main()


if __name__ == "__main__":
    main()
