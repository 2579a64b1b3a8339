#!/usr/bin/env python3
"""Writes the sign-up tutorial's five built-in server answers beside this script (run from
anywhere: python3 resources/tutorial/make_answers.py).

The answers are in the server's own forms, so the client's ordinary readers take them. Every
person and team name is made up from the syllables below; the numbers come from one seeded
generator, so a run writes the same files again. tests/unit/tutorial/canned_answers_test.cpp
checks what the scenes rely on.
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
rng = random.Random(45014)

SYLLABLES = ["ba", "dor", "ke", "lin", "mar", "vo", "rel", "tas", "qui", "zen", "fa", "gol",
             "hu", "ner", "pim", "sol", "tre", "ux", "wen", "yar", "cil", "dru", "eko", "mob"]


def word(parts):
    return "".join(rng.choice(SYLLABLES) for _ in range(parts)).capitalize()


def person():
    return f"{word(2)} {word(rng.choice([2, 3]))}"


STATS = ["mins", "plusMinus", "ppp", "fga", "fgm", "fgper", "fg3pm", "fg3pa", "fg3pper", "ftm",
         "fta", "ftper", "ofreb", "defreb", "reb", "ast", "stl", "blk", "tov", "pf"]
TRAINING = ["mins", "fgm", "fga", "fg3pm", "fg3pa", "ftm", "fta", "ofreb", "defreb", "ast", "stl",
            "blk", "pf"]


def no_sale(pid=None):
    return {"players_id": pid, "transfer_id": None, "transfer_date_end": 0,
            "transfer_list_type": None, "initial_coins": 0, "initial_ingots": 0,
            "active_offer": None, "team_with_active_offer": None, "team_id_with_active_offer": None}


def player(pid, team_id, team_name, positions, general=None, age=None):
    general = general if general is not None else rng.randint(120, 260)
    ft, inch = divmod(rng.randint(73 + 2 * positions[0], 78 + 3 * positions[0]), 12)
    p = {"team": {"teamId": team_id, "teamName": team_name}, "seasonNumber": 1,
         "seasonGames": None, "players_id": pid, "name": person(),
         "age": age if age is not None else rng.randint(19, 34), "height": f"{ft}'{inch}\"",
         "weight": str(rng.randint(180, 260)), "fatigue": rng.randint(0, 20)}
    for i, key in [(4, "is_c"), (3, "is_pf"), (2, "is_sf"), (1, "is_sg"), (0, "is_pg")]:
        p[key] = 1 if i in positions else 0
    for key in STATS:
        value = round(rng.uniform(0, 30 if key == "mins" else 12), 1)
        p[key] = f"{value:.1f}" if rng.random() < 0.3 else value
    skill = max(10, general // 7)
    for key in ["inside", "outside", "handle", "defense", "rebound"]:
        p[key] = max(5, skill + rng.randint(-8, 8))
    p.update({"potential": skill + rng.randint(0, 10), "stamina": rng.randint(60, 95),
              "general": general, "skin": rng.choice(["white", "black", "brown"]),
              "tshirt": str(rng.randint(1, 4)), "beard": rng.randint(0, 4),
              "mouth": rng.randint(0, 4), "eyes": rng.randint(0, 4), "hair": rng.randint(0, 4),
              "loyalty": rng.randint(0, 9), "honesty": rng.randint(0, 9),
              "team_spirit": rng.randint(3, 9), "agreeability": rng.randint(0, 9),
              "positions": positions})
    p["conditions"] = {k: {"quantity": 100 if k != "injuries" else 0, "itemEffect": 5,
                           "strikeItemsToComplete": 0} for k in ["rests", "injuries", "morales"]}
    p["trainings"] = {"isAvailableToTrain": True, "trainingStats": {
        k: {"statLevelInitial": 1, "statLevel": rng.randint(1, 4), "currentStatPoints": 0,
            "pointsNeededToImprove": 50} for k in TRAINING}}
    p["selling"] = no_sale(pid)
    return p


def roster(first_id, size, team_id, team_name):
    out = []
    for i in range(size):
        pos = i % 5
        positions = [pos] if rng.random() < 0.6 else [pos, min(4, pos + 1)]
        out.append(player(first_id + i, team_id, team_name, positions))
    return out


def avg_stats(general):
    a = {"age": round(rng.uniform(22, 30), 2), "fatigue": None, "fitness": "0"}
    for key in STATS:
        a[key] = round(rng.uniform(240 if key == "mins" else 1, 240 if key == "mins" else 40), 2)
    g = {"stamina": None, "fitness": None}
    for key, value in zip(["fgm", "fg3pm", "ftm", "ofReb", "defReb", "ast", "stl", "blk", "tov",
                           "pf"], general):
        g[key] = value
    a["generalStats"] = g
    return a


def team(users_id, team_id, level, rating, players, general, offensive, speed, trap, pressure):
    ids = [p["players_id"] for p in players]
    return {"usersId": users_id, "teamId": team_id, "teamName": word(3), "category": None,
            "division": None, "userGeneralLevel": level, "teamRatingAvg": rating,
            "creationTeamDate": None, "lastSession": None, "lineUpAvgStats": avg_stats(general),
            "lineUp": {"startersNum": 5, "startersPositions": 5, "benchNum": 5,
                       "players": [{"position": i, "playersId": ids[i]} for i in range(10)]},
            "teamConfig": {"shooter1PlayerId": ids[0], "shooter2PlayerId": ids[1],
                           "shooter3PlayerId": ids[0], "offensive": offensive, "speed": speed,
                           "trap": trap, "pressure": pressure},
            "roster": players}


def past_games(team_id, count, first_sim, first_central, start_day):
    out = []
    for i in range(count):
        played = i > 0
        rival_id = rng.randint(20, 400)
        home_side = rng.random() < 0.5
        day = start_day - i
        date = f"2018-04-{day:02d} {rng.choice([17, 18, 20])}:{rng.choice([0, 10, 30]):02d}:00"
        out.append({"game_simulations_id": first_sim + i if played else "",
                    "scheduler_central_id": first_central + i,
                    "home": word(3) if not home_side else word(2) + " " + word(2),
                    "away": word(2) + " " + word(2) if not home_side else word(3),
                    "home_score": rng.randint(60, 110) if played else 0,
                    "away_score": rng.randint(60, 110) if played else 0,
                    "home_users_team_id": team_id if home_side else rival_id,
                    "away_users_team_id": rival_id if home_side else team_id,
                    "date": date, "gameOrderConfig": {"isGameOrderSet": False, "warmUps": []}})
    return out


def configuration(reward, user, opponent, games):
    return {"level": None, "levelCode": None, "opponentOwnerCoins": None, "objectives": None,
            "costs": None, "totalGames": "", "gamesDone": "",
            "rewards": [{"levelCode": None, "reward": reward, "type": "COINS"}],
            "userTeam": user, "opponentTeam": opponent, "opponentLastSimulated": games}


GOALS = ["PPP", "FGPER", "3PPER", "FTPER", "AST", "REB_OFF", "REB_DEF", "STL", "BLK", "TOV", "PF"]
FIGURES = ["TcPer", "3PPer", "FtPer", "Ast", "Reb", "RebDef", "RebOf", "Stl", "Blk", "Pf", "Tov"]


def goal(code):
    low = code in ("TOV", "PF")
    return {"type": code, "operation": "<=" if low else ">", "value": 1000 if low else 0,
            "opponentRestriction": 1}


def plays(sim, local, visitor, local_players, visitor_players, quarters_l, quarters_v, count):
    """count plays, clock never decreasing and ending at 2880; the score after each quarter's
    last play is the sum of the quarters so far."""
    per = [count // 4] * 4
    per[3] += count - sum(per)
    out, sl, sv, n = [], 0, 0, 0
    for q in range(4):
        goal_l, goal_v = sl + quarters_l[q], sv + quarters_v[q]
        # Scoring plays of the quarter: whole baskets of 3, 2 or 1 points.
        def baskets(points):
            out_b = []
            while points > 0:
                b = min(points, rng.choice([1, 2, 2, 2, 3]))
                out_b.append(b)
                points -= b
            return out_b
        scoring = [("L", b) for b in baskets(quarters_l[q])] + [("V", b) for b in baskets(quarters_v[q])]
        rng.shuffle(scoring)
        slots = sorted(rng.sample(range(per[q]), len(scoring)))
        events = dict(zip(slots, scoring))
        for k in range(per[q]):
            clock = q * 720 + (k + 1) * 720 // per[q]
            side, pts = events.get(k, (rng.choice("LV"), 0))
            if side == "L":
                sl += pts
            else:
                sv += pts
            who = rng.choice(local_players if side == "L" else visitor_players)
            counters = {key: 0 for key in ["fgm", "fga", "fg3pm", "fg3pa", "ftm", "fta", "ofreb",
                                           "defreb", "ast", "stl", "blk", "tov", "pf"]}
            if pts == 3:
                counters.update(fgm=1, fga=1, fg3pm=1, fg3pa=1)
            elif pts == 2:
                counters.update(fgm=1, fga=1, ast=rng.randint(0, 1))
            elif pts == 1:
                counters.update(ftm=1, fta=1)
            else:
                counters[rng.choice(["fga", "defreb", "ofreb", "stl", "blk", "tov", "pf"])] = 1
            out.append(dict({"gameSimulationsId": sim, "playNumber": n, "clock": clock,
                             "usersTeamsId": local if side == "L" else visitor, "playersId": who,
                             "scoreLocal": sl, "scoreVisitor": sv}, **counters))
            n += 1
        assert (sl, sv) == (goal_l, goal_v)
    return out


def result(sim, local, visitor, quarters_l, quarters_v, points, coins, count, local_ids, visitor_ids):
    summary = {"gameSimulationId": sim, "gameStatus": "Final", "localTeamId": local,
               "visitorTeamId": visitor, "localTeamName": word(3), "visitorTeamName": word(3),
               "localScore": sum(quarters_l), "visitorScore": sum(quarters_v)}
    for figure in FIGURES:
        pct = figure.endswith("Per")
        summary["local" + figure] = rng.randint(30, 60) if pct else rng.randint(4, 40)
        summary["visitor" + figure] = rng.randint(30, 60) if pct else rng.randint(4, 40)
    for q in range(4):
        summary[f"q{q + 1}ScoreLocalTeam"] = quarters_l[q]
        summary[f"q{q + 1}ScoreVisitorTeam"] = quarters_v[q]
    summary["overTime"] = None
    objectives = [dict(goal(c), done=points[c] > 0) for c in GOALS]
    rewards = [dict({"points": points[c]}, **goal(c), done=points[c] > 0) for c in GOALS]
    rewards.append({"levelCode": None, "reward": coins, "type": "COINS"})
    return {"type": "BATTLE", "coinsStolen": None, "objectives": objectives, "rewards": rewards,
            "costs": None, "itemsSpent": None, "summary": summary,
            "playByPlay": plays(sim, local, visitor, local_ids, visitor_ids, quarters_l,
                                quarters_v, count)}


def write(name, value):
    with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, separators=(",", ":"))
        out.write("\n")


# The first battle.
user1 = roster(30001, 40, 7, "")
opp1 = roster(11901, 12, 119, "")
write("battle1Configuration", configuration(
    1800, team(1, 7, 0.6, 139, user1, [9, 4, 11, 6, 20, 14, 5, 3, 13, 18], "inside", "fast",
               "sometimes", "normal"),
    team(-1, 119, 0, 176, opp1, [8, 19, 7, 12, 11, 9, 28, 23, 8, 17], "balanced", "normal",
         "normal", "normal"),
    past_games(119, 18, 2901, 7101, 30)))
POINTS1 = {"PPP": 10, "FGPER": -1, "3PPER": -1, "FTPER": -1, "AST": 2, "REB_OFF": 2,
           "REB_DEF": 2, "STL": -1, "BLK": 2, "TOV": -1, "PF": -1}
write("battle1Result", result(3072, 10, 3, [2, 23, 22, 17], [19, 17, 20, 21], POINTS1, 4300, 347,
                              [p["players_id"] for p in opp1[:10]],
                              [p["players_id"] for p in user1[:10]]))

# The second battle.
user2 = roster(31001, 24, 10, "")
opp2 = roster(16201, 12, 62, "")
write("battle2Configuration", configuration(
    3600, team(1, 10, 1.2, 169, user2, [10, 5, 12, 7, 22, 15, 6, 4, 12, 16], "balanced", "normal",
               "normal", "sometimes"),
    team(-1, 62, 0, 181, opp2, [11, 6, 9, 10, 24, 16, 8, 5, 11, 15], "inside", "slow",
         "sometimes", "sometimes"),
    past_games(62, 10, 3301, 7401, 22)))
POINTS2 = {"PPP": 10, "FGPER": 2, "3PPER": -1, "FTPER": 2, "AST": -1, "REB_OFF": -1,
           "REB_DEF": 2, "STL": -1, "BLK": -1, "TOV": -1, "PF": -1}
write("battle2Result", result(855, 56, 10, [20, 23, 19, 17], [19, 24, 30, 26], POINTS2, 3600, 325,
                              [p["players_id"] for p in opp2[:10]],
                              [p["players_id"] for p in user2[:10]]))


# The market list: 13 superstars; the fifth is the one the tutorial's sort puts first.
def coins_text(n):
    whole = f"{n:,}".replace(",", ".")
    return f"{whole},00 "


FIRST_POSITIONS = [4, 3, 3, 2, 1, 1, 4, 2, 1, 2, 1, 1, 4]
GEMS = [63, 71, 49, 55, 59, 79, 66, 52, 74, 68, 57, 61, 77]
TIMES = [1480, 2878, 930, 2410, 719, 59, 1775, 2066, 364, 1210, 2655, 842, 1599]
market = []
for i, first in enumerate(FIRST_POSITIONS):
    pid, tid = 40001 + i, 88001 + i
    positions = [1, 0] if i == 4 else ([first] if rng.random() < 0.5 else [first, max(0, first - 1)])
    p = player(pid, 0, "", positions, general=272 if i == 4 else rng.randint(230, 330),
               age=24 if i == 4 else None)
    coins = rng.randint(150, 520) * 1000 + rng.choice([0, 200, 500])
    p["selling"] = {"players_id": pid, "transfer_id": tid,
                    "transfer_date_end": 0 if i < 2 else TIMES[i], "transfer_list_type": "TOP",
                    "initial_coins": coins, "initial_ingots": GEMS[i], "active_offer": None,
                    "team_with_active_offer": None, "team_id_with_active_offer": None}
    market.append({"transfer_id": tid, "player": p, "transfer_type": "TOP",
                   "transferTextCode": "top", "coins": coins_text(coins), "ingots": GEMS[i],
                   "team_id": "", "team_name": "", "remainingTime": TIMES[i],
                   "playerMaxLevel": rng.choice([2, 3]), "offers": None})
write("marketList", market)
print("5 files")
