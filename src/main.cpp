#include <cstdio>

int main(int, char**) {
  std::puts("hoopreign");
  return 0;
}
