#!/usr/bin/env python3
# Makes the client's sound clips: short tones, clicks and noise bursts, synthesised here and
# written as mono 16-bit WAV at 22,050 Hz under resources/sounds/. Run it again after changing
# a recipe; the output is the same every time (the noise has a fixed seed). A one-shot is cut
# to ONE_SHOT seconds and a loop kept short, so that every clip ships in little room.
# A machine's own set goes in a folder of its own (MACHINES below).
# Usage: scripts/make-sounds.py [OUTPUT_DIR]
import math, os, random, struct, sys, wave

RATE = 22050
ONE_SHOT = 0.2  # seconds at most of a clip that is not looped
# The clips played as loops: their lengths are their own (each joins without a jump).
LOOPS = {"time_out", "roulette_ball_rolling", "yahtzee_dice", "slot_slot_loop", "slot_double_loop",
         "slot_bonus_loop", "slot_bonus_loop_super", "slot_wheel"}


def env(n, attack=0.005, release=0.05):
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    return [min(1.0, i / a, (n - i) / r) for i in range(n)]


def tone(freqs, seconds, level=0.5, decay=6.0):
    n = int(seconds * RATE)
    e = env(n)
    return [level * e[i] * math.exp(-decay * i / RATE) *
            sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs) for i in range(n)]


def noise(seconds, level=0.4, decay=30.0, seed=1, smooth=0.0):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    e = env(n, 0.001, 0.01)
    out, last = [], 0.0
    for i in range(n):
        last = smooth * last + (1 - smooth) * rnd.uniform(-1, 1)
        out.append(level * e[i] * math.exp(-decay * i / RATE) * last)
    return out


def click(level=0.6, seed=2):
    return noise(0.03, level, 150.0, seed)


def seq(*parts, gap=0.0):
    out = []
    for p in parts:
        out += p + [0.0] * int(gap * RATE)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def chime(notes, step=0.09, seconds=0.25, level=0.45):
    return seq(*[tone([f, 2 * f], seconds if i == len(notes) - 1 else step, level, 8.0) for i, f in enumerate(notes)])


def loop_ticks(seconds, every, freq):
    # A whole number of ticks, so the loop joins without a jump.
    one = tone([freq], 0.04, 0.5, 40.0)
    count = max(1, int(seconds / every))
    return seq(*[one + [0.0] * (int(every * RATE) - len(one)) for _ in range(count)])


def rattle(seconds, seed):
    rnd = random.Random(seed)
    out = [0.0] * int(seconds * RATE)
    t = 0.0
    while t < seconds - 0.04:
        c = click(rnd.uniform(0.3, 0.6), rnd.randrange(1000))
        at = int(t * RATE)
        for i, v in enumerate(c):
            if at + i < len(out):
                out[at + i] += v
        t += rnd.uniform(0.03, 0.08)
    return out


def loop_bars(seconds, notes, level):
    # Soft notes in turn that fill the loop exactly, so it joins without a jump.
    step = int(seconds * RATE) // len(notes)
    out = []
    for f in notes:
        n = tone([f, 1.5 * f], step / RATE, level, 3.0)
        out += n + [0.0] * (step - len(n))
    return out


def cut(samples, seconds=0.3):
    # At most `seconds`, the end faded so the cut does not click.
    n, r = int(seconds * RATE), int(0.02 * RATE)
    out = samples[:n]
    if len(samples) > n:
        out = [v * min(1.0, (n - i) / r) for i, v in enumerate(out)]
    return out


def trim(samples, floor=0.06):
    # The tail below `floor` of the peak is dropped: it is not heard, but it would ship.
    peak = max((abs(v) for v in samples), default=0.0)
    end = len(samples)
    while end > 1 and abs(samples[end - 1]) < floor * peak:
        end -= 1
    return cut(samples, (end + int(0.01 * RATE)) / RATE)


def whirr(seconds, rate, seed):
    # Reels turning: clicks at a steady rate over a low hum, fading at the end.
    out = [0.0] * int(seconds * RATE)
    rnd = random.Random(seed)
    t = 0.0
    while t < seconds - 0.04:
        c = click(rnd.uniform(0.2, 0.3), rnd.randrange(1000))
        at = int(t * RATE)
        for i, v in enumerate(c):
            if at + i < len(out):
                out[at + i] += v
        t += 1.0 / (rate / 4)
    hum = tone([rate, rate * 1.5], seconds, 0.15, 1.0)
    return mix(out, hum)


C, D, E, F, G, A, B, C2 = 523.3, 587.3, 659.3, 698.5, 784.0, 880.0, 987.8, 1046.5
CLIPS = {
    # lobby
    "achievement": lambda: chime([C, E, G, C2], 0.08, 0.4),
    "balance_minus": lambda: chime([G, E, C], 0.08, 0.2),
    "balance_plus": lambda: chime([C, G, C2], 0.07, 0.25),
    "enter": lambda: chime([E, A], 0.08, 0.2),
    "gift": lambda: chime([G, C2, E * 2], 0.07, 0.3),
    "message": lambda: chime([A, E * 2], 0.07, 0.18),
    "message_table": lambda: chime([E, A], 0.06, 0.15),
    "to_enemy": lambda: tone([220.0, 330.0], 0.15, 0.4),
    "to_friend": lambda: tone([E, G], 0.15, 0.4),
    "uncheck_enemy": lambda: tone([330.0], 0.1, 0.35, 12.0),
    # game base
    "game_offer": lambda: chime([D, G], 0.09, 0.2),
    "game_begin": lambda: chime([C, E, G], 0.08, 0.25),
    "game_end": lambda: chime([G, E, C, G / 2], 0.1, 0.4),
    "player_in": lambda: tone([G], 0.12, 0.35, 10.0),
    "better": lambda: chime([E, G, B], 0.07, 0.2),
    "time_out": lambda: loop_ticks(0.5, 0.5, 1200.0),
    "figure_move": lambda: mix(click(0.5, 3), tone([180.0], 0.08, 0.4, 40.0)),
    "piece_move": lambda: mix(click(0.5, 4), tone([260.0], 0.07, 0.35, 45.0)),
    # cards
    "card_deal": lambda: seq(*[noise(0.05, 0.35, 60.0, s, 0.3) for s in range(5, 9)], gap=0.03),
    "card_prikup": lambda: seq(noise(0.08, 0.35, 35.0, 9, 0.3), noise(0.08, 0.3, 35.0, 10, 0.3), gap=0.04),
    "card_put": lambda: noise(0.08, 0.45, 45.0, 11, 0.4),
    "card_take": lambda: noise(0.2, 0.35, 15.0, 12, 0.5),
    "card_trick": lambda: seq(noise(0.06, 0.35, 50.0, 13, 0.4), noise(0.06, 0.35, 50.0, 14, 0.4)),
    "maryazh_my": lambda: chime([C, F, A], 0.08, 0.25),
    "maryazh_opponent": lambda: chime([A, F, C], 0.08, 0.25),
    "joker": lambda: chime([E, G, E * 2, G * 2], 0.06, 0.2),
    # billiards
    "billiard_loose": lambda: tone([196.0, 185.0], 0.4, 0.4, 4.0),
    "billiard_keykick": lambda: mix(click(0.7, 15), tone([900.0], 0.05, 0.4, 60.0)),
    "billiard_boardkick": lambda: mix(noise(0.08, 0.4, 50.0, 16, 0.7), tone([120.0], 0.1, 0.4, 30.0)),
    "billiard_ballball_soft": lambda: tone([2200.0, 3100.0], 0.05, 0.25, 70.0),
    "billiard_ballball_slow": lambda: tone([2200.0, 3100.0], 0.05, 0.15, 70.0),
    "billiard_ballball_lob": lambda: tone([2200.0, 3100.0], 0.06, 0.45, 60.0),
    # poker
    "poker_bet": lambda: seq(tone([3000.0, 4100.0], 0.04, 0.35, 60.0), tone([3300.0, 4400.0], 0.04, 0.3, 60.0)),
    "poker_card": lambda: noise(0.06, 0.4, 50.0, 17, 0.3),
    "poker_check": lambda: seq(click(0.6, 18), click(0.6, 19), gap=0.08),
    "poker_clear_bets": lambda: rattle(0.35, 20),
    "poker_fold": lambda: noise(0.12, 0.3, 25.0, 21, 0.6),
    "poker_win_big": lambda: chime([C, E, G, C2, E * 2], 0.07, 0.4),
    "poker_win_other": lambda: chime([E, C], 0.08, 0.2),
    "poker_win_small": lambda: chime([C, G], 0.08, 0.25),
    # backgammon
    "nardi_blot_to_bar": lambda: mix(click(0.6, 22), tone([150.0], 0.15, 0.4, 20.0)),
    "nardi_dice": lambda: rattle(0.45, 23),
    "nardi_go_first": lambda: rattle(0.3, 24),
    "nardi_move": lambda: mix(click(0.5, 25), tone([220.0], 0.07, 0.35, 40.0)),
    # domino
    "domino_dobor": lambda: mix(click(0.5, 26), tone([700.0], 0.05, 0.3, 50.0)),
    "domino_move": lambda: mix(click(0.6, 27), tone([500.0], 0.06, 0.35, 45.0)),
    "domino_shuffle": lambda: rattle(0.6, 28),
    # dice
    "yahtzee_dice": lambda: rattle(0.4, 29),
    "yahtzee_comb_x2": lambda: chime([C, E, G, C2], 0.06, 0.3),
    "yahtzee_comb": lambda: chime([C, G], 0.07, 0.2),
    "yahtzee_comb_null": lambda: tone([200.0], 0.2, 0.35, 8.0),
    # blackjack
    "blackjack_bet": lambda: tone([3000.0, 4100.0], 0.05, 0.35, 55.0),
    "blackjack_clear_bets": lambda: rattle(0.3, 30),
    "blackjack_clear_cards": lambda: noise(0.2, 0.3, 15.0, 31, 0.5),
    "blackjack_place_card": lambda: noise(0.07, 0.4, 45.0, 32, 0.4),
    "blackjack_place_cards": lambda: seq(noise(0.06, 0.4, 50.0, 33, 0.4), noise(0.06, 0.4, 50.0, 34, 0.4), gap=0.05),
    "blackjack_stand": lambda: seq(click(0.5, 35), click(0.5, 36), gap=0.06),
    "blackjack_fly_dealer": lambda: noise(0.15, 0.3, 20.0, 37, 0.6),
    "blackjack_toggle_bet": lambda: tone([1500.0], 0.04, 0.3, 50.0),
    # roulette
    "roulette_chip": lambda: tone([3000.0, 4100.0], 0.05, 0.35, 55.0),
    "roulette_collect": lambda: rattle(0.3, 38),
    "roulette_press": lambda: click(0.5, 39),
    "roulette_win": lambda: chime([C, E, G, C2], 0.07, 0.35),
    "roulette_ball_rolling": lambda: [v * (0.6 + 0.4 * math.sin(2 * math.pi * 6 * i / RATE))
                                      for i, v in enumerate(noise(0.5, 0.2, 0.0, 40, 0.85))],
    "roulette_ball_stopping": lambda: seq(*[click(0.5 - 0.08 * k, 41 + k) + [0.0] * int((0.05 + 0.05 * k) * RATE)
                                            for k in range(5)]),
    # match-3
    **{f"match3_comb{k}": (lambda k=k: tone([C * (1 + 0.12 * k)], 0.15, 0.4, 12.0)) for k in range(1, 6)},
    **{f"match3_multi{k}": (lambda k=k: chime([C * (1 + 0.1 * k), E * (1 + 0.1 * k), G * (1 + 0.1 * k)], 0.05, 0.15))
       for k in range(2, 6)},
    "match3_win1": lambda: chime([C, E, G], 0.08, 0.3),
    "match3_win2": lambda: chime([C, E, G, C2], 0.08, 0.35),
    "match3_win3": lambda: chime([C, E, G, C2, E * 2, G * 2], 0.07, 0.45),
    "match3_game_win": lambda: chime([G, C2, E * 2, G * 2], 0.09, 0.45),
    "match3_lightning": lambda: mix(noise(0.3, 0.5, 12.0, 50), tone([90.0], 0.3, 0.3, 8.0)),
    "match3_explosion": lambda: noise(0.4, 0.6, 9.0, 51, 0.8),
    "match3_line": lambda: [v for v in tone([1200.0, 1800.0], 0.2, 0.35, 10.0)],
    "match3_magic": lambda: chime([E * 2, G * 2, C2 * 2, E * 4], 0.04, 0.2, 0.3),
    "match3_step_to_bomb": lambda: mix(click(0.5, 52), tone([400.0], 0.1, 0.3, 25.0)),
    "match3_amazing": lambda: chime([D, F, A, D * 2], 0.07, 0.3),
    "match3_bet_add": lambda: tone([3000.0, 4100.0], 0.05, 0.35, 55.0),
    "match3_game_over": lambda: chime([G, E, C, G / 2], 0.12, 0.4),
    "match3_game_start": lambda: chime([C, G, C2], 0.08, 0.25),
    "match3_chest_is_down": lambda: mix(noise(0.15, 0.4, 25.0, 53, 0.7), tone([110.0], 0.2, 0.4, 15.0)),
    "match3_excellent": lambda: chime([E, A, C2 * 1.12], 0.07, 0.3),
    "match3_fall": lambda: tone([600.0], 0.06, 0.25, 40.0),
    "match3_fall_end": lambda: click(0.4, 54),
    "match3_fall_long": lambda: seq(*[tone([700.0 - 60 * k], 0.05, 0.25, 40.0) for k in range(5)]),
    "match3_fall_all": lambda: rattle(0.4, 55),
    "match3_fantastic": lambda: chime([C, F, A, C2, F * 2], 0.06, 0.35),
    "match3_swap": lambda: tone([500.0, 750.0], 0.08, 0.3, 25.0),
    "match3_unswap": lambda: seq(tone([750.0], 0.06, 0.3, 30.0), tone([500.0], 0.06, 0.3, 30.0)),
    "match3_rating": lambda: chime([G, B, D * 2], 0.06, 0.2),
    "match3_bonus_win": lambda: chime([C, E, G, C2, E * 2], 0.07, 0.35),
    "match3_double_win": lambda: chime([E, G, C2], 0.06, 0.2),
    # slot machines: the machine's sounds under "slot_" + the desk's clip name
    "slot_slot_loop": lambda: loop_bars(0.4, [C / 2, G / 2, A / 2, F / 2], 0.18),
    "slot_double_loop": lambda: loop_bars(0.3, [A / 2, E / 2], 0.2),
    "slot_bonus_loop": lambda: loop_bars(0.4, [C / 2, E / 2, G / 2, E / 2], 0.2),
    "slot_bonus_loop_super": lambda: loop_bars(0.4, [D / 2, F / 2, A / 2, F / 2], 0.22),
    "slot_wheel": lambda: loop_ticks(0.3, 0.1, 1500.0),
    **{f"slot_reel_spin_{k}": (lambda k=k: whirr(0.4, 70.0 + 18.0 * k, 60 + k)) for k in range(1, 6)},
    "slot_reel_stop": lambda: cut(mix(click(0.6, 66), tone([140.0], 0.08, 0.45, 35.0))),
    **{f"slot_reel_stop_{k}": (lambda k=k: mix(click(0.6, 66 + k), tone([120.0 + 20 * k], 0.08, 0.45, 35.0)))
       for k in range(1, 4)},
    **{f"slot_reel_bonusstop_{k}": (lambda k=k: mix(click(0.5, 70 + k), tone([G * (1 + 0.25 * (k - 1))], 0.12, 0.35, 18.0)))
       for k in range(1, 4)},
    **{f"slot_reel_scatterstop_{k}": (lambda k=k: mix(click(0.5, 74 + k), tone([E * (1 + 0.25 * (k - 1)), B], 0.12, 0.35, 18.0)))
       for k in range(1, 4)},
    "slot_reel_bonus_stopping": lambda: cut(tone([G, C2], 0.2, 0.3, 10.0)),
    "slot_win_1": lambda: chime([C, E, G], 0.05, 0.2),
    "slot_win_2": lambda: chime([C, E, G, C2], 0.05, 0.2),
    "slot_win_3": lambda: chime([C, E, G, C2, E * 2, G * 2], 0.05, 0.2),
    "slot_bigwin": lambda: chime([G, C2, E * 2, G * 2, C2 * 2], 0.05, 0.2),
    "slot_line_win": lambda: cut(tone([E * 2], 0.12, 0.3, 14.0)),
    "slot_line_bonus": lambda: cut(tone([G * 2, B * 2], 0.14, 0.3, 12.0)),
    "slot_line_priz": lambda: cut(tone([C2 * 2], 0.1, 0.3, 16.0)),
    "slot_line_select": lambda: cut(tone([A * 2], 0.06, 0.3, 30.0)),
    "slot_bet": lambda: cut(tone([3000.0, 4100.0], 0.05, 0.35, 55.0)),
    "slot_bet_max": lambda: cut(seq(tone([3000.0, 4100.0], 0.04, 0.35, 60.0), tone([3600.0, 4800.0], 0.05, 0.35, 55.0))),
    "slot_click": lambda: cut(click(0.5, 80)),
    "slot_hit": lambda: cut(mix(click(0.7, 81), tone([200.0], 0.1, 0.4, 25.0))),
    "slot_card": lambda: cut(noise(0.08, 0.4, 45.0, 82, 0.4)),
    "slot_dice": lambda: cut(rattle(0.3, 83)),
    "slot_roulette": lambda: cut(rattle(0.5, 84)),
    "slot_expanding": lambda: cut(seq(*[tone([E * (1 + 0.1 * k)], 0.04, 0.3, 20.0) for k in range(4)])),
    "slot_timeout": lambda: cut(seq(tone([1200.0], 0.06, 0.4, 20.0), tone([1200.0], 0.06, 0.4, 20.0), gap=0.08)),
    "slot_hero_laugh": lambda: cut(seq(*[tone([300.0 - 20 * k], 0.07, 0.35, 15.0) for k in range(4)], gap=0.03)),
    "slot_double_click": lambda: cut(click(0.5, 85)),
    "slot_double_open": lambda: cut(noise(0.1, 0.4, 30.0, 86, 0.4)),
    "slot_double_win": lambda: cut(chime([C, G, C2], 0.05, 0.2)),
    "slot_double_lose": lambda: cut(chime([E, C, G / 2], 0.05, 0.2)),
    "slot_double_continue": lambda: cut(chime([E, G], 0.05, 0.12)),
    "slot_double_exit": lambda: cut(chime([G, C], 0.05, 0.15)),
    "slot_bonus_in": lambda: cut(chime([C, E, G, C2, G, C2], 0.05, 0.2)),
    "slot_bonus_end": lambda: cut(chime([C2, G, E, C], 0.05, 0.2)),
    "slot_bonus_win": lambda: cut(chime([C, E, G, C2, E * 2], 0.05, 0.2)),
    "slot_bonus_win_super": lambda: cut(chime([D, F, A, D * 2, F * 2], 0.05, 0.2)),
    "slot_bonus_lose": lambda: cut(tone([220.0, 207.7], 0.3, 0.4, 5.0)),
    "slot_bonus_zero": lambda: cut(tone([180.0], 0.2, 0.35, 8.0)),
    "slot_bonus_jackpot": lambda: chime([C, E, G, C2, E * 2, G * 2, C2 * 2], 0.05, 0.2),
    "slot_bonus_attempt": lambda: cut(tone([A], 0.1, 0.3, 15.0)),
    "slot_bonus_attempt_win": lambda: cut(chime([E, A], 0.05, 0.15)),
    "slot_bonus_attempt_empty": lambda: cut(tone([160.0], 0.15, 0.35, 12.0)),
    "slot_bonus_turn": lambda: cut(noise(0.12, 0.3, 20.0, 87, 0.5)),
    "slot_bonus_attempt_win_super": lambda: cut(chime([F, C2], 0.05, 0.15)),
    "slot_bonus_attempt_empty_super": lambda: cut(tone([140.0], 0.15, 0.35, 12.0)),
    "slot_bonus_turn_super": lambda: cut(noise(0.12, 0.3, 20.0, 88, 0.6)),
    "slot_bonus_shoot": lambda: cut(noise(0.15, 0.5, 20.0, 89, 0.2)),
    "slot_bonus_shoot_target": lambda: cut(mix(click(0.6, 90), chime([G, C2], 0.05, 0.12))),
    "slot_bonus_shoot_miss": lambda: cut(noise(0.2, 0.3, 12.0, 91, 0.8)),
    "slot_free_spin": lambda: whirr(0.45, 110.0, 92),
    "slot_free_spin_in": lambda: cut(chime([G, B, D * 2, G * 2], 0.05, 0.2)),
    "slot_free_spin_stop": lambda: cut(mix(click(0.6, 93), tone([E], 0.1, 0.35, 20.0))),
    "slot_free_spin_result": lambda: cut(chime([C, F, A, C2], 0.05, 0.2)),
    "slot_rgb_change_colors": lambda: cut(seq(*[tone([f], 0.05, 0.3, 20.0) for f in (C, E, G)])),
    "slot_rgb_coffin_empty": lambda: cut(tone([130.0], 0.2, 0.35, 10.0)),
    "slot_rgb_coffin_shuffle": lambda: cut(rattle(0.35, 94)),
    "slot_rgb_coffin_start": lambda: cut(chime([A, E * 2], 0.05, 0.15)),
    # the machines' lists: a bonus's own intro by its id after '-', the free-spin sounds in turn,
    # the bonus wins by content, the combination sounds by the ids in their names (a third of the
    # pay table each), the jackpot stops by their number, the level sounds by level, the Triplets'
    # colours, the symbols' sounds
    **{f"slot_bonus_in-{b}": (lambda k=k: chime([C * (1 + 0.06 * k), G * (1 + 0.06 * k), C2 * (1 + 0.06 * k)], 0.05, 0.15))
       for k, b in enumerate([3, 7, 8, 9, 12, 13, 14, 15, 17, 19, 21])},
    **{f"slot_free_spin-{k}": (lambda k=k: whirr(0.3, 100.0 + 15.0 * k, 95 + k)) for k in range(1, 4)},
    **{f"slot_bonus_win-{k}": (lambda k=k: chime([C * (1 + 0.1 * k), E * (1 + 0.1 * k), G * (1 + 0.1 * k)], 0.04, 0.1))
       for k in range(1, 5)},
    **{"slot_" + "_".join(str(i) for i in range(first, 31, 3)):
       (lambda first=first: chime([E * (1 + 0.1 * first), A * (1 + 0.1 * first)], 0.05, 0.15)) for first in (1, 2, 3)},
    **{f"slot_reel_jackpot_stop_{k}": (lambda k=k: mix(click(0.5, 100 + k), tone([C2 * (1 + 0.12 * (k - 1))], 0.15, 0.35, 14.0)))
       for k in range(1, 6)},
    **{f"slot_level_{k}": (lambda k=k: chime([C * (1 + 0.08 * k), E * (1 + 0.08 * k), G * (1 + 0.08 * k)], 0.05, 0.12))
       for k in range(1, 8)},
    **{f"slot_colour_{k}": (lambda k=k: tone([C * 2 ** (k / 12.0 * 2), C * 2 ** (k / 12.0 * 2) * 1.5], 0.15, 0.3, 14.0))
       for k in range(1, 12)},
    **{f"slot_symbol_{k}": (lambda k=k: tone([G * 2 ** (k / 12.0)], 0.12, 0.25, 18.0)) for k in range(1, 10)},
}


# Each machine's own set (its row's soundSet names the folder): the clips that give a machine its
# sound, in its own key and timbre: the background and bonus loops, the spins, the reel stops,
# the win sizes, the big win, a bonus's intro and win, the line win and the bet. Every other clip
# it plays is the shared one. Cut shorter than the shared clips, so that a set ships in little room.
SET_ONE_SHOT = 0.12
MACHINES = {
    # folder: (key against the shared set, partials of a note, the reels' hum in Hz)
    "paradise": (1.0, (1.0, 2.0), 80.0),
    "kingocean": (0.84, (1.0, 1.5, 3.0), 60.0),
    "elixir": (1.19, (1.0, 3.0, 5.0), 95.0),
}


def machine_clips(key, partials, hum):
    def note(f, seconds, level=0.4, decay=10.0):
        return tone([f * key * p for p in partials], seconds, level, decay)

    def bell(notes, step=0.04, last=0.11):
        return seq(*[note(f, last if i == len(notes) - 1 else step, 0.45, 8.0) for i, f in enumerate(notes)])

    def bars(seconds, notes, level):
        step = int(seconds * RATE) // len(notes)
        out = []
        for f in notes:
            n = note(f, step / RATE, level, 3.0)
            out += n + [0.0] * (step - len(n))
        return out

    return {
        "slot_slot_loop": lambda: bars(0.24, [C / 2, A / 2, F / 2, G / 2], 0.18),
        "slot_bonus_loop": lambda: bars(0.24, [E / 2, G / 2, C, G / 2], 0.2),
        **{f"slot_reel_spin_{k}": (lambda k=k: whirr(0.3, hum + 15.0 * k, 160 + k)) for k in range(1, 6)},
        **{f"slot_reel_stop_{k}": (lambda k=k: mix(click(0.5, 170 + k), note(110.0 + 25 * k, 0.07, 0.45, 35.0)))
           for k in range(1, 4)},
        "slot_win_1": lambda: bell([C, G]),
        "slot_win_2": lambda: bell([C, E, G]),
        "slot_win_3": lambda: bell([C, E, G, C2]),
        "slot_bigwin": lambda: bell([G, C2, E * 2, G * 2]),
        "slot_bonus_in": lambda: bell([E, G, C2]),
        "slot_bonus_win": lambda: bell([C, F, A, C2]),
        "slot_line_win": lambda: note(E * 2, 0.1, 0.3, 14.0),
        "slot_bet": lambda: note(2000.0, 0.04, 0.3, 55.0),
    }


SET_LOOPS = {"slot_slot_loop", "slot_bonus_loop"}


def write(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, make in CLIPS.items():
        samples = make()
        write(os.path.join(out, name + ".wav"), samples if name in LOOPS else trim(cut(samples, ONE_SHOT)))
    count = len(CLIPS)
    for folder, (key, partials, hum) in MACHINES.items():
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for name, make in machine_clips(key, partials, hum).items():
            samples = make()
            write(os.path.join(out, folder, name + ".wav"),
                  samples if name in SET_LOOPS else trim(cut(samples, SET_ONE_SHOT)))
            count += 1
    print(f"{count} clips in {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
